// Files on disk for the writer's tests: bytes, listings, and child processes that die mid-way.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/shell/uSafeFile.h"

namespace nolk {

namespace fs = std::filesystem;

inline std::string Content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

inline struct stat StatOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

inline void Put(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The names in folder that were not there before.
inline std::set<std::string> Added(const std::string& folder, const std::set<std::string>& before) {
    std::set<std::string> added;
    for (const std::string& name : Names(folder))
        if (!before.contains(name))
            added.insert(name);
    return added;
}

// A process number that no process has any more.
inline pid_t DeadPid() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Runs work in a child process that dies as a killed one does, wherever work calls Die().
inline int InChild(const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

[[noreturn]] inline void Die() {
    ::_exit(9);
}

// Rewrites path with 4 MiB of new text in a child process killed when 3 MiB are written.
inline void KillDuringRewrite(const std::string& path) {
    InChild([&] {
        int pass = 0;
        WriteFileAtomic(path, [&](const TByteWriter& write) {
            write(std::string(3 << 20, 'n'));
            if (pass++ == 1)
                Die();
            write(std::string(1 << 20, 'n'));
        });
    });
}

} // namespace nolk
