/*
 * OpenSettingsLink looks the key up and passes the link to OpenOutsideLink, where the device is
 * called. False from either means that nothing opened and the reason is already in the log.
 */
#include "game/menus/outside_link.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/device/device.h"

namespace didud {

std::string StorePage(std::string_view applicationId) {
  return "market://details?id=" + std::string(applicationId);
}

bool OpenOutsideLink(Runtime& runtime, const std::string& url, std::string_view what) {
  if (runtime.Device().OpenLink(url)) return true;
  runtime.Log().Error(
      "{}: the link \"{}\" is refused: only https and the store's "
      "market://details?id= pages open",
      what, url);
  return false;
}

bool OpenSettingsLink(Runtime& runtime, std::string_view key) {
  const Settings& settings = runtime.GetSettings();
  if (!settings.Has(key)) {
    runtime.Log().Error("settings: {} is not set, so that link opens nothing", key);
    return false;
  }
  return OpenOutsideLink(runtime, settings.Get(key), "settings: " + std::string(key));
}

}  // namespace didud
