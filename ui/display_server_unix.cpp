// Whether the display servers the window's platforms need can be reached, by the program itself.
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "display_server.h"
#include "runtime/file_descriptor.h"

namespace {

// A remote X server that answers nothing is given this long, as Qt has given it already.
constexpr int ConnectBoundMilliseconds = 5000;

std::string Environment(const char* Name) {
  const char* Value = std::getenv(Name);
  return Value != nullptr ? Value : "";
}

// Whether a stream socket of Family takes a connection at Address, within the bound.
bool Connects(int Family, const sockaddr* Address, socklen_t Length) {
  const TFileDescriptor Socket(::socket(Family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!Socket.IsOpen()) return false;
  if (::connect(Socket.Get(), Address, Length) == 0) return true;
  if (errno != EINPROGRESS && errno != EAGAIN) return false;
  pollfd Wait{Socket.Get(), POLLOUT, 0};
  int Error = 0;
  socklen_t ErrorLength = sizeof Error;
  return ::poll(&Wait, 1, ConnectBoundMilliseconds) == 1 &&
         ::getsockopt(Socket.Get(), SOL_SOCKET, SO_ERROR, &Error, &ErrorLength) == 0 && Error == 0;
}

// Whether a server listens on the local socket at Path; an abstract one, of Linux, when the
// path starts with a zero byte.
bool ConnectsLocally(std::string_view Path) {
  sockaddr_un Address{};
  Address.sun_family = AF_UNIX;
  if (Path.empty() || Path.size() >= sizeof Address.sun_path) return false;
  std::copy(Path.begin(), Path.end(), Address.sun_path);
  const auto Length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + Path.size() +
                                             (Path.front() == '\0' ? 0 : 1));
  return Connects(AF_UNIX, reinterpret_cast<const sockaddr*>(&Address), Length);
}

bool ConnectsOverTcp(const std::string& Host, int Port) {
  addrinfo Hints{};
  Hints.ai_socktype = SOCK_STREAM;
  addrinfo* Found = nullptr;
  if (::getaddrinfo(Host.c_str(), std::to_string(Port).c_str(), &Hints, &Found) != 0) return false;
  bool Reached = false;
  for (const addrinfo* Address = Found; Address != nullptr && !Reached; Address = Address->ai_next)
    Reached = Connects(Address->ai_family, Address->ai_addr, Address->ai_addrlen);
  ::freeaddrinfo(Found);
  return Reached;
}

// An X display name as the X libraries read it: [protocol/]host:display[.screen]. An empty
// host, "unix" or the unix protocol is the local socket of the display, under Linux's abstract
// name first; a host that is a path is a socket's path; any other is TCP to port 6000 + display.
bool XServerReachable(std::string_view Name) {
  const std::size_t Colon = Name.rfind(':');
  if (Colon == std::string_view::npos) return false;
  std::string_view Host = Name.substr(0, Colon);
  std::string_view Protocol;
  if (!Host.starts_with('/')) {
    if (const std::size_t Slash = Host.find('/'); Slash != std::string_view::npos) {
      Protocol = Host.substr(0, Slash);
      Host.remove_prefix(Slash + 1);
    }
  }
  const std::string_view Number = Name.substr(Colon + 1);
  int Display = -1;
  const auto [End, Error] = std::from_chars(Number.data(), Number.data() + Number.size(), Display);
  if (Error != std::errc() || End == Number.data() || (End != Number.end() && *End != '.'))
    return false;
  if (Host.starts_with('/')) return ConnectsLocally(Host);
  if (Host.empty() || Host == "unix" || Protocol == "unix") {
    const std::string Path = "/tmp/.X11-unix/X" + std::to_string(Display);
    return ConnectsLocally(std::string(1, '\0') + Path) || ConnectsLocally(Path);
  }
  if (Host.size() > 2 && Host.front() == '[' && Host.back() == ']')
    Host = Host.substr(1, Host.size() - 2);
  return ConnectsOverTcp(std::string(Host), 6000 + Display);
}

// The compositor as the Wayland library finds it: the descriptor WAYLAND_SOCKET names, else the
// socket WAYLAND_DISPLAY names, wayland-0 when unset, in XDG_RUNTIME_DIR unless it is a path.
bool WaylandReachable() {
  if (const std::string Socket = Environment("WAYLAND_SOCKET"); !Socket.empty())
    return ::fcntl(std::atoi(Socket.c_str()), F_GETFD) >= 0;
  std::string Name = Environment("WAYLAND_DISPLAY");
  if (Name.empty()) Name = "wayland-0";
  if (Name.front() == '/') return ConnectsLocally(Name);
  const std::string Folder = Environment("XDG_RUNTIME_DIR");
  return !Folder.empty() && ConnectsLocally(Folder + '/' + Name);
}

}  // namespace

TDisplayRequest DisplayRequest(const std::string& Platform, const std::string& XDisplay) {
  TDisplayRequest Request;
  // A platform may carry its arguments after ":", and several are tried in turn, apart by ";".
  const std::string Names = !Platform.empty() ? Platform : Environment("QT_QPA_PLATFORM");
  std::size_t Start = 0;
  while (Start <= Names.size()) {
    const std::size_t End = std::min(Names.find(';', Start), Names.size());
    std::string Name = Names.substr(Start, End - Start);
    Name = Name.substr(0, Name.find(':'));
    std::transform(Name.begin(), Name.end(), Name.begin(),
                   [](unsigned char Character) { return std::tolower(Character); });
    if (!Name.empty()) Request.Platforms.push_back(Name);
    Start = End + 1;
  }
  Request.XDisplay = !XDisplay.empty() ? XDisplay : Environment("DISPLAY");
  return Request;
}

bool NoDisplayToReach(const TDisplayRequest& Request) {
  if (Request.Platforms.empty()) return !XServerReachable(Request.XDisplay) && !WaylandReachable();
  for (const std::string& Platform : Request.Platforms) {
    if (Platform == "xcb") {
      if (XServerReachable(Request.XDisplay)) return false;
    } else if (Platform.starts_with("wayland")) {
      if (WaylandReachable()) return false;
    } else {
      return false;
    }
  }
  return true;
}
