#pragma once

#include <filesystem>
#include <string>

// The full path of an installed font file by its file name; empty when it is
// not installed (the benchmark then reports that and skips).
inline std::string FindFont(const std::string& fileName) {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->path().filename() == fileName)
            return it->path().string();
    return {};
}
