#pragma once

#include <string>
#include <vector>

namespace qlrtest {

struct TableRoundTripReport {
    std::vector<std::string> identical; // written back byte for byte
    std::vector<std::string> rewritten; // same content, other bytes
};

// Round-trips every table of a real font that the table classes model
// (cmap, name, OS/2, post, kern, gasp) and reports failures through GoogleTest:
// each table must load; what it saves must load to the same content and save
// to the same bytes again; fontTools must decode the tables of the font with
// the rewritten tables exactly as those of the original; and ots-sanitize must
// keep every rewritten table it keeps of the original.
TableRoundTripReport CheckTablesRoundTrip(const std::string& fontPath);

} // namespace qlrtest
