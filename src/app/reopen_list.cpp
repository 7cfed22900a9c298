/*
 * Keeps the reopen list of closed font files with the most recent first, no duplicates and at most
 * kMaxEntries names. The list is stored in the settings as values named with the File_ prefix.
 */
#include "app/reopen_list.h"

#include "platform/settings_loader.h"

#include <algorithm>

namespace {
constexpr std::string_view kValuePrefix = "File_";
}

void TReopenList::Add(const std::string& fileName) {
    if (fileName.empty())
        return;
    // Removing the name before inserting it moves an existing entry to the front instead of
    // listing it twice.
    Remove(fileName);
    entries_.insert(entries_.begin(), fileName);
    Trim();
}

void TReopenList::Remove(const std::string& fileName) {
    std::erase(entries_, fileName);
}

void TReopenList::Load(qlr::SettingsStore& store) {
    entries_.clear();
    store.ReadSettingList(qlr::SettingKeys::ClosedFontFiles, kValuePrefix, entries_);
    Trim();
}

bool TReopenList::Save(qlr::SettingsStore& store) const {
    return store.WriteSettingList(qlr::SettingKeys::ClosedFontFiles, kValuePrefix, entries_);
}

void TReopenList::Trim() {
    if (entries_.size() > kMaxEntries)
        entries_.resize(kMaxEntries);
}
