#pragma once
// Links that leave the game: the store, the studio's pages. They go to the device, which
// opens only https links and the store's application pages.

#include <string>
#include <string_view>

namespace didud {

class Runtime;

/// The store's application-details page of `applicationId`.
std::string StorePage(std::string_view applicationId);

/// Hands `url` to the device; one it refuses is logged with `what` (where the link came
/// from) and nothing opens. True when the device took it.
bool OpenOutsideLink(Runtime& runtime, const std::string& url, std::string_view what);

/// The link the settings file holds under `key` ("links.social"); an absent one is logged
/// and nothing opens.
bool OpenSettingsLink(Runtime& runtime, std::string_view key);

}  // namespace didud
