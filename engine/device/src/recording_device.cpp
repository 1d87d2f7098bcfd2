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

bool RecordingDevice::CaptureScreenshot(const std::string& fileName) {
  if (!IsBareFileName(fileName)) return false;
  screenshots_.push_back(fileName);
  return true;
}

bool RecordingDevice::CallNative(const std::string& className, const std::string& method) {
  nativeCalls_.push_back(className + "." + method);
  return false;
}

}  // namespace didud
