// Start-up and the whole game's wall time, measured on the real executable.
//
// Each run spawns pottery-game with --timings and reads, on its standard
// error, when its first frame was presented and when the main screen first
// took input (see app/LaunchTimings.h), against the monotonic clock read
// just before the spawn. One warm-up run first (a warm disk), then the
// median of the runs. The headless runs are pinned to one core; the window
// may use the spare cores to decode its images ahead, as it does for a player.
//
//   headless   the script runner drawing every frame (--profile), on its
//              virtual clock: the main screen's 5.6 s of start screen and
//              fade cost only what their frames cost to compute
//   desktop    the SDL window (under Xvfb when there is no display), on the
//              real frame clock: the main screen takes input after the start
//              screen's 5.1 s and the 0.5 s fade, so 5600 ms is its floor
//   whole game tests/scripts/whole_game.script headless, as the tests run it
//
//   startup_bench [RUNS]      (default 7)
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

struct Launch {
    double firstFrameMs = -1, mainInteractiveMs = -1, wallMs = -1;
    int exitCode = -1;
};

// Spawns argv with `env` added; reads "timing ..." lines from its stderr
// until the main screen takes input (then ends it, if `stopAtMain`) or it exits.
Launch launch(const std::vector<std::string>& args, const std::vector<std::string>& env, bool stopAtMain,
              double timeoutS) {
    Launch out;
    int fds[2];
    if (pipe(fds) != 0) return out;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) envs.push_back(*e);
    for (const auto& e : env) envs.push_back(e);
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : envs) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    const long long t0 = monotonicNs();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return out;
    }
    std::string pending;
    bool stopped = false;
    const long long deadline = t0 + (long long)(timeoutS * 1e9);
    while (monotonicNs() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[4096];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        pending.append(buf, size_t(n));
        size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            char scene[64] = {};
            long long ns = 0;
            if (std::sscanf(line.c_str(), "timing first-frame %lld", &ns) == 1 && out.firstFrameMs < 0)
                out.firstFrameMs = double(ns - t0) / 1e6;
            else if (std::sscanf(line.c_str(), "timing interactive %63s %lld", scene, &ns) == 2 &&
                     std::strcmp(scene, "MainScreen") == 0 && out.mainInteractiveMs < 0)
                out.mainInteractiveMs = double(ns - t0) / 1e6;
        }
        if (stopAtMain && out.mainInteractiveMs >= 0 && !stopped) {
            kill(pid, SIGTERM);  // the window closes as if the player closed it
            stopped = true;
        }
    }
    close(fds[0]);
    if (monotonicNs() >= deadline) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    out.wallMs = double(monotonicNs() - t0) / 1e6;
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

double median(std::vector<double> v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return x < 0; }), v.end());
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[(v.size() - 1) / 2];
}

// A display for the desktop runs: the one we have, or an Xvfb of our own.
struct Display {
    std::string name;
    pid_t xvfb = 0;
    ~Display() {
        if (xvfb) {
            kill(xvfb, SIGTERM);
            waitpid(xvfb, nullptr, 0);
        }
    }
};

bool openDisplay(Display& d) {
    if (const char* e = std::getenv("DISPLAY"); e && *e) {
        d.name = e;
        return true;
    }
    for (int n = 90; n < 110; ++n) {
        const std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
        struct stat st{};
        if (stat(sock.c_str(), &st) == 0) continue;
        std::string disp = ":";
        disp += std::to_string(n);
        std::vector<std::string> args = {"Xvfb", disp, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, "Xvfb", &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0) return false;
        for (int i = 0; i < 100; ++i) {
            if (stat(sock.c_str(), &st) == 0) {
                d.name = disp;
                d.xvfb = pid;
                return true;
            }
            usleep(50000);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return false;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    if (argc > 1 && argv[1][0] >= '0' && argv[1][0] <= '9') runs = std::max(1, std::atoi(argv[1]));

    // One core for the headless runs: the one we are on, through taskset.
    const int cpu = std::max(0, sched_getcpu());
    const std::vector<std::string> pin = {"/usr/bin/taskset", "-c", std::to_string(cpu)};
    auto pinned = [&](std::vector<std::string> args) {
        if (access(pin[0].c_str(), X_OK) != 0) return args;
        args.insert(args.begin(), pin.begin(), pin.end());
        return args;
    };

    char dirTemplate[] = "/tmp/pottery-startup-XXXXXX";
    const char* dir = mkdtemp(dirTemplate);
    if (!dir) return 2;
    const std::string tmp = dir;
    // The whole-game script writes its shots where it runs: here, not where we were started.
    if (chdir(dir) != 0) return 2;
    const std::string script = tmp + "/to-main.script";
    if (FILE* f = std::fopen(script.c_str(), "w")) {
        std::fputs("wait 5.7\nexpect-scene MainScreen\n", f);
        std::fclose(f);
    }
    const std::string exe = POTTERY_GAME_EXE;

    std::vector<double> hFirst, hMain, dFirst, dMain, whole;
    auto headless = [&] {
        return launch(pinned({exe, "--headless", "--script", script, "--strict-assets", "--profile", "1024x758", "--timings"}),
                      {}, false, 60);
    };
    Display display;
    const bool haveDisplay = openDisplay(display);
    int n = 0;
    auto desktop = [&] {
        const std::string data = tmp + "/data" + std::to_string(n++);
        return launch({exe, "--timings", "--data-dir", data}, {"DISPLAY=" + display.name, "SDL_AUDIODRIVER=dummy"}, true,
                      30);
    };
    auto wholeGame = [&] {
        return launch(pinned({exe, "--headless", "--script", POTTERY_WHOLE_GAME_SCRIPT, "--strict-assets"}), {}, false, 300);
    };

    int failures = 0;
    headless();  // warm-up: the disk cache holds the game and its assets after this
    for (int i = 0; i < runs; ++i) {
        Launch l = headless();
        failures += l.exitCode != 0;
        hFirst.push_back(l.firstFrameMs);
        hMain.push_back(l.mainInteractiveMs);
    }
    if (haveDisplay) {
        desktop();
        for (int i = 0; i < runs; ++i) {
            Launch l = desktop();
            dFirst.push_back(l.firstFrameMs);
            dMain.push_back(l.mainInteractiveMs);
        }
    }
    for (int i = 0; i < std::max(3, runs / 2); ++i) {
        Launch l = wholeGame();
        failures += l.exitCode != 0;
        whole.push_back(l.wallMs);
    }

    std::printf("start-up, median of %d warm runs, ms from spawn (headless on cpu %d alone)\n", runs, cpu);
    std::printf("%-34s %12s %24s\n", "", "first frame", "main screen interactive");
    std::printf("%-34s %12.1f %24.1f\n", "headless (virtual clock)", median(hFirst), median(hMain));
    if (haveDisplay)
        std::printf("%-34s %12.1f %24.1f\n", ("desktop window (" + display.name + ")").c_str(), median(dFirst),
                    median(dMain));
    else
        std::printf("%-34s %12s %24s\n", "desktop window", "no display", "no display");
    std::printf("whole-game script, headless on one core: %.2f s wall (median of %zu)\n", median(whole) / 1000.0,
                whole.size());
    if (failures) std::printf("%d run(s) failed\n", failures);

    std::error_code ec;
    std::filesystem::remove_all(tmp, ec);
    return failures ? 1 : 0;
}
