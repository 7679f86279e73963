// How long a program takes from its start until its window is mapped on the X server, against a
// reference program: tavrino-startup-bench <program> <reference> [runs], on the display DISPLAY
// names (make bench-startup starts one Xvfb for it). After one start of each that is not
// counted, the two are started in turn, each `runs` times (default 10), and each run is ended
// once its window is mapped. Prints every run, the median of each and the ratio of the medians.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// A run that maps nothing in this time has failed.
constexpr std::chrono::seconds Patience{30};

// Watches the root window for windows being mapped, and tells whose they are by _NET_WM_PID.
class MapWatch {
public:
    MapWatch() : Connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(Connection))
            throw std::runtime_error("no X display (DISPLAY)");
        Root = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(Connection, Root, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(Connection, xcb_intern_atom(Connection, 0, sizeof name - 1, name), nullptr);
        PidAtom = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(atom);
        xcb_flush(Connection);
    }
    ~MapWatch() { xcb_disconnect(Connection); }
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    // When a window of process `pid` was first mapped; nothing when the process ended or the
    // patience ran out first.
    std::optional<Clock::time_point> WaitForMap(pid_t pid)
    {
        const Clock::time_point deadline = Clock::now() + Patience;
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(Connection)) {
                const Clock::time_point seen = Clock::now();
                const bool map = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                std::free(event);
                if (map && OwnerOf(window) == pid)
                    return seen;
            }
            if (xcb_connection_has_error(Connection) || waitpid(pid, nullptr, WNOHANG) == pid)
                return std::nullopt;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return std::nullopt;
            pollfd socket{xcb_get_file_descriptor(Connection), POLLIN, 0};
            poll(&socket, 1, int(std::min<long long>(left.count(), 100)));
        }
    }

private:
    std::optional<pid_t> OwnerOf(xcb_window_t window)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            Connection, xcb_get_property(Connection, 0, window, PidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        std::optional<pid_t> owner;
        if (reply && xcb_get_property_value_length(reply) == 4)
            owner = pid_t(*static_cast<std::uint32_t*>(xcb_get_property_value(reply)));
        std::free(reply);
        return owner;
    }

    xcb_connection_t* Connection;
    xcb_window_t Root = 0;
    xcb_atom_t PidAtom = XCB_ATOM_NONE;
};

// The environment of this process with the X platform asked for and the program's lock and
// settings in `home`, so that a copy running elsewhere and the user's own settings stay out.
std::vector<std::string> RunEnvironment(const std::filesystem::path& home)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (!text.starts_with("QT_QPA_PLATFORM=") && !text.starts_with("XDG_RUNTIME_DIR=") &&
            !text.starts_with("XDG_CONFIG_HOME="))
            variables.push_back(text);
    }
    variables.push_back("QT_QPA_PLATFORM=xcb");
    variables.push_back("XDG_RUNTIME_DIR=" + home.string());
    variables.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    return variables;
}

// One start of `program`: the time until its window is mapped. The process is ended then.
Milliseconds TimeOneStart(MapWatch& watch, const std::string& program, std::vector<std::string> environment)
{
    std::vector<char*> variables;
    for (std::string& text : environment)
        variables.push_back(text.data());
    variables.push_back(nullptr);
    std::string path = program;
    char* arguments[] = {path.data(), nullptr};

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, arguments, variables.data()) != 0)
        throw std::runtime_error("cannot start " + program);
    const std::optional<Clock::time_point> mapped = watch.WaitForMap(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (!mapped)
        throw std::runtime_error(program + " mapped no window");
    return *mapped - start;
}

double Median(std::vector<Milliseconds> times)
{
    std::sort(times.begin(), times.end());
    const std::size_t half = times.size() / 2;
    return times.size() % 2 ? times[half].count() : (times[half - 1] + times[half]).count() / 2;
}

void Report(const std::string& program, const std::vector<Milliseconds>& times)
{
    std::printf("%-40s median %6.1f ms  runs:", program.c_str(), Median(times));
    for (const Milliseconds time : times)
        std::printf(" %.1f", time.count());
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: tavrino-startup-bench <program> <reference> [runs]\n");
        return 2;
    }
    const int runs = argc == 4 ? std::atoi(argv[3]) : 10;
    if (runs < 1) {
        std::fprintf(stderr, "tavrino-startup-bench: runs must be a positive number\n");
        return 2;
    }
    std::string scratch = (std::filesystem::temp_directory_path() / "tavrino-startup-XXXXXX").string();
    if (mkdtemp(scratch.data()) == nullptr) {
        std::perror("tavrino-startup-bench: mkdtemp");
        return 1;
    }
    try {
        MapWatch watch;
        const std::vector<std::string> environment = RunEnvironment(scratch);
        std::vector<Milliseconds> programTimes;
        std::vector<Milliseconds> referenceTimes;
        // One start of each first, not counted, so that both are read from the disk cache alike.
        TimeOneStart(watch, argv[1], environment);
        TimeOneStart(watch, argv[2], environment);
        // In turn, so that a slower or busier moment of the machine falls on both alike.
        for (int run = 0; run < runs; ++run) {
            programTimes.push_back(TimeOneStart(watch, argv[1], environment));
            referenceTimes.push_back(TimeOneStart(watch, argv[2], environment));
        }
        std::printf("From start until the window is mapped, %d runs each:\n", runs);
        Report(argv[1], programTimes);
        Report(argv[2], referenceTimes);
        std::printf("ratio of the medians: %.2f\n", Median(programTimes) / Median(referenceTimes));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tavrino-startup-bench: %s\n", error.what());
        std::filesystem::remove_all(scratch);
        return 1;
    }
    std::filesystem::remove_all(scratch);
    return 0;
}
