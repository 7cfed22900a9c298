#pragma once

#include "platform/settings_store.h"

#include <string>
#include <vector>

// The fonts closed last, most recent first, at most ten; kept in the settings
// under "2.0\Closed Font Files" as File_0, File_1, ...
class TReopenList {
public:
    static constexpr size_t kMaxEntries = 10;

    const std::vector<std::string>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }

    // Moves the name to the front (an empty name is ignored).
    void Add(const std::string& fileName);
    // Removes every entry equal to the name (case-sensitive).
    void Remove(const std::string& fileName);

    // Replaces the list by the stored one (entries beyond ten are dropped).
    void Load(qlr::SettingsStore& store);
    bool Save(qlr::SettingsStore& store) const;

private:
    void Trim();

    std::vector<std::string> entries_;
};
