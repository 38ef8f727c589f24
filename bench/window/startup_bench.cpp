// SPDX-License-Identifier: MIT
// Start-up of the program against a minimal Qt window with the same
// fourteen controls: the time from fork() to the window's first frame on the
// X server, and the private resident memory (RssAnon) once it is drawn.
//
//   startup_bench ROUNDS PROGRAM BASELINE
//
// It is a second X client on the same display. It watches the root window
// for new top-level windows, puts a DAMAGE monitor on each as it is created,
// and takes the first damage after the window's MapNotify as its first
// frame. The two programs start alternately, so that a busy moment of the
// shared machine falls on both alike.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Long enough for a slow start under load; a launch that takes longer failed.
constexpr auto kLaunchTimeout = std::chrono::seconds(30);
// Lets the program finish what the first frame set going before memory is read.
constexpr auto kSettle = std::chrono::milliseconds(250);

struct Launch {
    double first_frame_ms = 0;
    long rss_anon_kb = 0;
};

long RssAnonKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("RssAnon:", 0) == 0) return std::stol(line.substr(8));
    throw std::runtime_error("no RssAnon for process " + std::to_string(pid));
}

pid_t Start(const char* program) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // No session bus: Qt would otherwise start a daemon that outlives the run.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

class Probe {
public:
    Probe() : connection_(xcb_connect(nullptr, nullptr), xcb_disconnect) {
        if (xcb_connection_has_error(connection_.get()))
            throw std::runtime_error("cannot open the X display");
        xcb_connection_t* c = connection_.get();
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
        if (damage == nullptr || !damage->present)
            throw std::runtime_error("the X server has no DAMAGE extension");
        damage_notify_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        // The protocol wants the version asked before any other request.
        free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));

        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
    }

    Launch Measure(const char* program) {
        watched_.clear();
        mapped_ = XCB_NONE;
        const Clock::time_point start = Clock::now();
        const pid_t pid = Start(program);
        const Clock::time_point frame = WaitForFirstFrame(start + kLaunchTimeout, pid);
        std::this_thread::sleep_for(kSettle);
        Launch launch{std::chrono::duration<double, std::milli>(frame - start).count(),
                      RssAnonKb(pid)};
        Stop(pid);
        return launch;
    }

private:
    Clock::time_point WaitForFirstFrame(Clock::time_point deadline, pid_t pid) {
        xcb_connection_t* c = connection_.get();
        for (;;) {
            while (auto* event = xcb_poll_for_event(c)) {
                const bool drawn = Handle(event);
                free(event);
                if (drawn) return Clock::now();
            }
            if (xcb_connection_has_error(c)) throw std::runtime_error("lost the X display");
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                Stop(pid);
                throw std::runtime_error("no frame within the time allowed");
            }
            pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::min<long>(left.count(), 100)));
        }
    }

    // True when the event is the first frame of the mapped window.
    bool Handle(const xcb_generic_event_t* event) {
        const int type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event);
            if (created->parent == root_) Watch(created->window);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (!map->override_redirect && watched_.count(map->window) != 0 && mapped_ == XCB_NONE)
                mapped_ = map->window;
        } else if (type == damage_notify_) {
            const auto* damage = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
            return mapped_ != XCB_NONE && damage->drawable == mapped_;
        }
        return false;  // errors about windows already gone included
    }

    // Watching starts before the program can draw: it maps the window only
    // after creating it, and paints only after the server exposes it.
    void Watch(xcb_window_t window) {
        xcb_connection_t* c = connection_.get();
        xcb_damage_create(c, xcb_generate_id(c), window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(c);
        watched_.insert(window);
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
    xcb_window_t root_ = XCB_NONE;
    int damage_notify_ = 0;
    std::set<xcb_window_t> watched_;
    xcb_window_t mapped_ = XCB_NONE;
};

template <typename T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 != 0 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

struct Series {
    std::vector<double> frame_ms;
    std::vector<long> rss_kb;

    void Add(const Launch& launch) {
        frame_ms.push_back(launch.first_frame_ms);
        rss_kb.push_back(launch.rss_anon_kb);
    }
};

void Report(const Series& program, const Series& baseline, int rounds) {
    const auto [p_min, p_max] =
        std::minmax_element(program.frame_ms.begin(), program.frame_ms.end());
    const auto [b_min, b_max] =
        std::minmax_element(baseline.frame_ms.begin(), baseline.frame_ms.end());
    const double p_frame = Median(program.frame_ms), b_frame = Median(baseline.frame_ms);
    const long p_rss = Median(program.rss_kb), b_rss = Median(baseline.rss_kb);
    std::printf("start-up, %d rounds, the two alternating; medians (min-max)\n", rounds);
    std::printf(
        "  first frame   program %7.1f ms (%.1f-%.1f)   minimal %7.1f ms (%.1f-%.1f)"
        "   ratio %.2f (target <= 1.20)\n",
        p_frame, *p_min, *p_max, b_frame, *b_min, *b_max, p_frame / b_frame);
    std::printf("  RssAnon       program %7ld kB   minimal %7ld kB   ratio %.2f (target <= 1.20)\n",
                p_rss, b_rss, static_cast<double>(p_rss) / static_cast<double>(b_rss));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ROUNDS PROGRAM BASELINE\n", argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    try {
        Probe probe;
        // One unrecorded start of each fills the disk cache and fontconfig's.
        probe.Measure(argv[2]);
        probe.Measure(argv[3]);
        Series program, baseline;
        for (int round = 0; round < rounds; ++round) {
            // Either goes first in turn, so neither always follows the other.
            if (round % 2 == 0) program.Add(probe.Measure(argv[2]));
            baseline.Add(probe.Measure(argv[3]));
            if (round % 2 != 0) program.Add(probe.Measure(argv[2]));
        }
        Report(program, baseline, rounds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
