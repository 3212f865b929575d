// A fresh folder under the temp folder for one test, removed with its contents afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// Owns a scratch folder for the life of one object. Copies are deleted so that two owners never
// remove the same folder.
class TTestFolder {
public:
    // mkdtemp overwrites the six X characters in the pattern buffer in place, so the string itself
    // becomes the folder's path. Failure throws instead of leaving an empty path.
    TTestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nolk-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~TTestFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TTestFolder(const TTestFolder&) = delete;
    TTestFolder& operator=(const TTestFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Joins the name with a plain "/" and does not check the name.
    std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};
