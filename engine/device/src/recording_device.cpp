/*
 * Answers requests by checking them where a check exists and appending them to lists bounded by
 * kKeptRecords; no link is opened, no picture saved and no plug-in run.
 */
#include "engine/device/recording_device.h"

#include "engine/core/bounded_log.h"

namespace didud {

bool RecordingDevice::OpenLink(const std::string& url) {
  if (!IsOpenableLink(url)) {
    PushBounded(refusedLinks_, url, kKeptRecords);
    return false;
  }
  PushBounded(openedLinks_, url, kKeptRecords);
  return true;
}

bool RecordingDevice::CaptureScreenshot(const std::string& fileName) {
  // Unlike a refused link, a refused name leaves no record.
  if (!IsBareFileName(fileName)) return false;
  PushBounded(screenshots_, fileName, kKeptRecords);
  return true;
}

bool RecordingDevice::CallNative(const std::string& className, const std::string& method) {
  PushBounded(nativeCalls_, className + "." + method, kKeptRecords);
  return false;
}

}  // namespace didud
