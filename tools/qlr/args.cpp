/*
 * Splits a subcommand's arguments into positional inputs and a map from option name to its text,
 * then converts that text on demand into strings, bounded integers, reals, real pairs or glyph
 * index lists. The constructor does all option matching and duplicate checks once. Each getter
 * looks its option up again and returns the caller's fallback when it is absent. Glyph lists go
 * through ParseGlyphList, which checks every range against the font's glyph count before listing
 * any glyph.
 */
#include "args.h"

#include <charconv>

namespace qlrtool {

namespace {

// Accepts only a whole run of decimal digits that fits in 64 bits; from_chars refuses any sign for
// an unsigned type, and the end check refuses trailing text such as "12x".
bool ParseUnsigned(const std::string& text, uint64_t& out) {
    if (text.empty())
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

Args::Args(const std::vector<std::string>& argv, const std::vector<OptionSpec>& options) {
    for (size_t i = 0; i < argv.size(); ++i) {
        const std::string& arg = argv[i];
        // A lone "-" or a dash followed by a digit, such as "-5", counts as a positional input
        // rather than an option.
        if (arg.size() < 2 || arg[0] != '-' || (arg[1] >= '0' && arg[1] <= '9')) {
            inputs_.push_back(arg);
            continue;
        }
        const OptionSpec* spec = nullptr;
        // Names must match exactly; if two specs share a name, the last one wins.
        for (const OptionSpec& o : options)
            if (o.name == arg)
                spec = &o;
        if (!spec)
            throw UsageError("unknown option " + arg);
        // Checked for flags too, so "-v -v" is refused just like a repeated valued option.
        if (values_.count(arg))
            throw UsageError("option " + arg + " given twice");
        if (spec->takesValue) {
            if (i + 1 >= argv.size())
                throw UsageError("option " + arg + " needs a value");
            // The next argument is taken verbatim even if it starts with a dash, so "-o -x" stores
            // "-x".
            values_[arg] = argv[++i];
        } else {
            // Flags store an empty string, so Has finds them while Value returns "".
            values_[arg] = "";
        }
    }
}

std::string Args::Value(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

std::string Args::Output() const {
    auto it = values_.find("-o");
    // An empty value, as from -o "", counts as missing.
    if (it == values_.end() || it->second.empty())
        throw UsageError("an output file is required (-o OUTPUT)");
    return it->second;
}

long long Args::Integer(const std::string& name, long long fallback, long long min,
                        long long max) const {
    auto it = values_.find(name);
    if (it == values_.end())
        return fallback;
    const std::string& t = it->second;
    long long v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Signed from_chars accepts a leading '-' but not '+' or spaces; a value beyond long long
    // range also lands here.
    if (ec != std::errc() || end != t.data() + t.size() || t.empty())
        throw UsageError(name + " needs a whole number, not '" + t + "'");
    if (v < min || v > max)
        throw UsageError(name + " must be between " + std::to_string(min) + " and " +
                         std::to_string(max));
    return v;
}

double Args::Real(const std::string& name, double fallback) const {
    auto it = values_.find(name);
    if (it == values_.end())
        return fallback;
    try {
        size_t used = 0;
        // stod skips leading whitespace and accepts exponents and hex forms; requiring every
        // character to be used refuses "1.5x" and trailing spaces, and out_of_range is caught
        // below.
        const double v = std::stod(it->second, &used);
        if (used != it->second.size())
            throw std::invalid_argument("trailing");
        return v;
    } catch (const std::exception&) {
        throw UsageError(name + " needs a number, not '" + it->second + "'");
    }
}

std::pair<double, double> Args::RealPair(const std::string& name,
                                         std::pair<double, double> fallback) const {
    auto it = values_.find(name);
    if (it == values_.end())
        return fallback;
    const std::string& t = it->second;
    // Only the first comma splits, so "1,2,3" leaves b as "2,3", which fails the used-length
    // check.
    const size_t comma = t.find(',');
    if (comma == std::string::npos)
        throw UsageError(name + " needs two numbers separated by a comma");
    try {
        size_t used1 = 0, used2 = 0;
        const std::string a = t.substr(0, comma), b = t.substr(comma + 1);
        const double x = std::stod(a, &used1);
        const double y = std::stod(b, &used2);
        if (used1 != a.size() || used2 != b.size())
            throw std::invalid_argument("trailing");
        return {x, y};
    } catch (const std::exception&) {
        throw UsageError(name + " needs two numbers separated by a comma, not '" + t + "'");
    }
}

std::vector<uint32_t> ParseGlyphList(const std::string& text, uint32_t numGlyphs) {
    // Every range is checked before any glyph is listed, so "0-4000000000"
    // is refused at once instead of building a set of four billion glyphs.
    struct Range {
        uint32_t first, last;
    };
    std::vector<Range> ranges;
    size_t start = 0;
    // Using <= parses the empty part after a trailing comma (and an empty text), so both are
    // refused; the loop ends when start passes text.size().
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string part = text.substr(start, comma - start);
        const size_t dash = part.find('-');
        uint64_t a = 0, b = 0;
        // A single number sets b to a through the comma operator; "5-" or "-5" leaves one side
        // empty and fails.
        const bool ok = dash == std::string::npos ? ParseUnsigned(part, a) && (b = a, true)
                                                  : ParseUnsigned(part.substr(0, dash), a) &&
                                                        ParseUnsigned(part.substr(dash + 1), b);
        if (!ok || a > b || b > 0xFFFFFFFFull)
            throw UsageError("malformed glyph list '" + text + "' (expected A-B[,C-D...])");
        // Because a <= b holds here, checking b alone covers the whole range.
        if (b >= numGlyphs)
            throw Failure("glyph " + std::to_string(b) + " does not exist (the font has " +
                          std::to_string(numGlyphs) + " glyphs)");
        ranges.push_back({uint32_t(a), uint32_t(b)});
        start = comma + 1;
    }
    // In order of first mention, each glyph once. nextUnlisted[g] leads to the
    // first glyph at or after g not listed yet, so ranges that repeat or
    // overlap cost nothing more than the glyphs they add.
    std::vector<uint32_t> nextUnlisted(size_t(numGlyphs) + 1);
    // The extra entry at numGlyphs is never listed, so find stops there once every glyph after
    // some point is taken.
    for (uint32_t g = 0; g <= numGlyphs; ++g)
        nextUnlisted[g] = g;
    // Finds the root, then repoints every entry on the path straight at it so later lookups are
    // short.
    const auto find = [&](uint32_t g) {
        uint32_t root = g;
        while (nextUnlisted[root] != root)
            root = nextUnlisted[root];
        while (nextUnlisted[g] != root) {
            const uint32_t next = nextUnlisted[g];
            nextUnlisted[g] = root;
            g = next;
        }
        return root;
    };
    std::vector<uint32_t> out;
    for (const Range& r : ranges) {
        // For "2-4,3-6" the first range lists 2,3,4; find(3) then jumps to 5, so the second adds
        // only 5 and 6.
        for (uint32_t g = find(r.first); g <= r.last; g = find(g)) {
            out.push_back(g);
            // Stays within the table because last < numGlyphs, so g + 1 <= numGlyphs.
            nextUnlisted[g] = g + 1;
        }
    }
    return out;
}

std::vector<uint32_t> Args::Glyphs(uint32_t numGlyphs) const {
    if (Has("--gid") && Has("--gids"))
        throw UsageError("give either --gid or --gids, not both");
    std::vector<uint32_t> glyphs;
    if (Has("--gid")) {
        uint64_t g = 0;
        if (!ParseUnsigned(Value("--gid"), g) || g > 0xFFFFFFFFull)
            throw UsageError("--gid needs a glyph index, not '" + Value("--gid") + "'");
        glyphs.push_back(uint32_t(g));
        // An index beyond the font is a Failure, as in ParseGlyphList, not a UsageError.
        if (g >= numGlyphs)
            throw Failure("glyph " + std::to_string(g) + " does not exist (the font has " +
                          std::to_string(numGlyphs) + " glyphs)");
    } else if (Has("--gids")) {
        // When neither option is given, glyphs stays empty.
        glyphs = ParseGlyphList(Value("--gids"), numGlyphs);
    }
    return glyphs;
}

} // namespace qlrtool
