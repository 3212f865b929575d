// The core's layering, read from its sources: no Qt header, nothing from the layers above, and no
// two of its files (a header with its source) including each other in a circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The project's own includes of every file under src/core, keyed by unit: a header and its source
// are one unit, named by their path under src without the extension ("core/shell/uText").
using TIncludeGraph = std::map<std::string, std::set<std::string>>;

TIncludeGraph CoreIncludes() {
    const fs::path src = fs::path(NOLK_SOURCE_DIR) / "src";
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\.h")");
    TIncludeGraph graph;
    for (const auto& entry : fs::recursive_directory_iterator(src / "core")) {
        if (!entry.is_regular_file())
            continue;
        const std::string unit = fs::relative(entry.path(), src).replace_extension().string();
        std::set<std::string>& includes = graph[unit];
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (std::regex_search(line, match, include) && match[1] != unit)
                includes.insert(match[1]);
        }
    }
    return graph;
}

// One circle of units as "a -> b -> a", or "" when there is none.
std::string FindCircle(const TIncludeGraph& graph) {
    std::map<std::string, int> state; // 1 on the current path, 2 done
    std::vector<std::string> path;
    std::string circle;
    std::function<bool(const std::string&)> visit = [&](const std::string& unit) {
        state[unit] = 1;
        path.push_back(unit);
        const auto found = graph.find(unit);
        if (found != graph.end()) {
            for (const std::string& next : found->second) {
                if (state[next] == 1) {
                    for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                        circle += *it + " -> ";
                    circle += next;
                    return true;
                }
                if (state[next] == 0 && visit(next))
                    return true;
            }
        }
        path.pop_back();
        state[unit] = 2;
        return false;
    };
    for (const auto& [unit, includes] : graph) {
        if (state[unit] == 0 && visit(unit))
            break;
    }
    return circle;
}

} // namespace

TEST(CoreLayer, IncludesNoQtHeader) {
    const fs::path core = fs::path(NOLK_SOURCE_DIR) / "src" / "core";
    ASSERT_TRUE(fs::is_directory(core));
    const std::regex qtInclude(R"(^\s*#\s*include\s*[<"](Q[A-Za-z]|Qsci|qt))");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(core)) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            EXPECT_FALSE(std::regex_search(line, qtInclude))
                << entry.path() << ":" << number << ": " << line;
        }
    }
    EXPECT_GT(files, 0);
}

TEST(CoreLayer, IncludesNothingOfTheLayersAbove) {
    for (const auto& [unit, includes] : CoreIncludes()) {
        for (const std::string& include : includes)
            EXPECT_EQ(include.rfind("core/", 0), 0u) << unit << " includes " << include;
    }
}

TEST(CoreLayer, NoTwoFilesIncludeEachOtherInACircle) {
    const TIncludeGraph graph = CoreIncludes();
    EXPECT_GT(graph.size(), 50u);
    EXPECT_EQ(FindCircle(graph), "");
    // The check itself finds a circle of three.
    const TIncludeGraph circle = {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}, {"d", {"a"}}};
    EXPECT_EQ(FindCircle(circle), "a -> b -> c -> a");
}
