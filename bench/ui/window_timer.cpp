// Starts a program and reports the time until its window is mapped and its memory once idle,
// and again after a click on the given point of the window, when one is given.
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

// Reads one "Name:   1234 kB" line of /proc/PID/smaps_rollup.
long MemoryKb(pid_t Pid, const std::string& Name) {
  std::ifstream Rollup("/proc/" + std::to_string(Pid) + "/smaps_rollup");
  std::string Line;
  while (std::getline(Rollup, Line))
    if (Line.rfind(Name + ":", 0) == 0)
      return std::strtol(Line.c_str() + Name.size() + 1, nullptr, 10);
  return -1;
}

// Clicks the window at X, Y of its own, as a user would, through xdotool.
void Click(xcb_window_t Window, const char* X, const char* Y) {
  const std::string Command = "xdotool mousemove --sync --window " + std::to_string(Window) + " " +
                              X + " " + Y + " click 1";
  if (std::system(Command.c_str()) != 0) std::fprintf(stderr, "the click failed\n");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4 && argc != 6) {
    std::fprintf(stderr, "usage: %s PROGRAM WORKING_DIRECTORY IDLE_MS [CLICK_X CLICK_Y]\n",
                 argv[0]);
    return 2;
  }
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> X(
      xcb_connect(nullptr, nullptr), &xcb_disconnect);
  if (xcb_connection_has_error(X.get())) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  const xcb_window_t Root = xcb_setup_roots_iterator(xcb_get_setup(X.get())).data->root;
  const std::uint32_t Mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(X.get(), Root, XCB_CW_EVENT_MASK, &Mask);
  xcb_flush(X.get());

  const auto Start = std::chrono::steady_clock::now();
  const pid_t Pid = fork();
  if (Pid == 0) {
    // What the program prints is not part of the measurement.
    if (chdir(argv[2]) != 0) _exit(127);
    const int Null = open("/dev/null", O_WRONLY);
    dup2(Null, STDOUT_FILENO);
    dup2(Null, STDERR_FILENO);
    execl(argv[1], argv[1], static_cast<char*>(nullptr));
    _exit(127);
  }
  bool Mapped = false;
  xcb_window_t Window = 0;
  pollfd Wait{xcb_get_file_descriptor(X.get()), POLLIN, 0};
  while (!Mapped && poll(&Wait, 1, 20000) > 0) {
    while (auto* Event = xcb_poll_for_event(X.get())) {
      if ((Event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
          !reinterpret_cast<xcb_map_notify_event_t*>(Event)->override_redirect) {
        Mapped = true;
        Window = reinterpret_cast<xcb_map_notify_event_t*>(Event)->window;
      }
      std::free(Event);
    }
  }
  const double StartupMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
  std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[3])));
  const long RssKb = MemoryKb(Pid, "Rss"), PssKb = MemoryKb(Pid, "Pss");
  long ClickedRssKb = -1, ClickedPssKb = -1;
  if (Mapped && argc == 6) {
    Click(Window, argv[4], argv[5]);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[3])));
    ClickedRssKb = MemoryKb(Pid, "Rss");
    ClickedPssKb = MemoryKb(Pid, "Pss");
  }
  kill(Pid, SIGTERM);
  waitpid(Pid, nullptr, 0);
  if (!Mapped) {
    std::fprintf(stderr, "no window was mapped\n");
    return 1;
  }
  std::printf("%.2f %ld %ld %ld %ld\n", StartupMs, RssKb, PssKb, ClickedRssKb, ClickedPssKb);
}
