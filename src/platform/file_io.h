#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qlr {

// Reads a whole file with one read. False with errorCode set (an errno value) on failure.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, int& errorCode);

// Replaces path with data so that a failure at any point leaves the previous
// file as it was: the data goes into a new file in the same folder, is flushed
// to the disk and only then renamed over path. A symbolic link is followed, so
// the file it points to is replaced and the link stays. An existing file's
// permission bits carry over. False with errorCode set (an errno value) on failure.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> data, int& errorCode);

// The system's text for an errno value.
std::string SystemErrorText(int errorCode);

} // namespace qlr
