#include "engine/platform/desktop_device.h"

#include <ctime>

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/core/log.h"

namespace didud {

LocalDate DesktopDevice::Today() const {
  if (todayOverride_) return *todayOverride_;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return LocalDate{};
  return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

NetworkReachability DesktopDevice::Reachability() const {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool reachable = false;
  for (ifaddrs* at = list; at && !reachable; at = at->ifa_next) {
    // An interface that is up but has no IP address (AF_PACKET entries only) reaches
    // nothing, so only address entries count.
    if (!at->ifa_addr) continue;
    int family = at->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    reachable = (at->ifa_flags & IFF_UP) && !(at->ifa_flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return reachable ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
}

bool DesktopDevice::OpenLink(const std::string& url) {
  if (!IsOpenableLink(url)) {
    log_.Warning("OpenLink: refused '{}'", url);
    return false;
  }
  // SDL hands the link to the system's opener (xdg-open here, the browser or the store on
  // a phone) as one argument, never through a shell, and does not wait for it.
  if (SDL_OpenURL(url.c_str()) != 0) {
    log_.Error("OpenLink: '{}' was not handed on: {}", url, SDL_GetError());
    return false;
  }
  return true;
}

bool DesktopDevice::CaptureScreenshot(const std::string& fileName) {
  if (!IsBareFileName(fileName)) {
    log_.Warning("CaptureScreenshot: refused '{}': a bare file name is wanted", fileName);
    return false;
  }
  if (!capture_) {
    log_.Warning("CaptureScreenshot: nothing draws the screen; {} is not saved", fileName);
    return false;
  }
  capture_(fileName);
  return true;
}

bool DesktopDevice::CallNative(const std::string& className, const std::string& method) {
  nativeCalls_.push_back(className + "." + method);
  log_.Info("{}.{}: the desktop has no native plug-in; nothing is called", className, method);
  return false;
}

}  // namespace didud
