#include "engine/device/recording_device.h"

namespace didud {

bool RecordingDevice::OpenLink(const std::string& url) {
  if (!IsOpenableLink(url)) {
    refusedLinks_.push_back(url);
    return false;
  }
  openedLinks_.push_back(url);
  return true;
}

}  // namespace didud
