#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace qlrtool {

// A wrong command line: exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// An input that is refused or an operation that fails: exit status 1.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A failure whose one line the core's message has already printed.
struct Reported : Failure {
    Reported() : Failure("") {}
};

struct OptionSpec {
    std::string name; // with the dashes: "--gid", "-o"
    bool takesValue;
};

// The parsed command line of one subcommand: positional inputs and options.
class Args {
public:
    // Splits argv (after the subcommand) by the given options; throws UsageError
    // for an unknown option or a missing value. An option may be given once.
    Args(const std::vector<std::string>& argv, const std::vector<OptionSpec>& options);

    const std::vector<std::string>& Inputs() const { return inputs_; }
    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    std::string Value(const std::string& name, const std::string& fallback = "") const;
    // The output file (-o); throws UsageError when it is required and missing.
    std::string Output() const;

    long long Integer(const std::string& name, long long fallback, long long min,
                      long long max) const;
    double Real(const std::string& name, double fallback) const;
    // "X,Y" pairs.
    std::pair<double, double> RealPair(const std::string& name,
                                       std::pair<double, double> fallback) const;

    // The glyphs chosen with --gid N or --gids A-B[,C-D...] (0-based file indices,
    // in order, without repeats). Empty when neither is given. Throws UsageError
    // for a malformed list and Failure for an index at or beyond numGlyphs.
    std::vector<uint32_t> Glyphs(uint32_t numGlyphs) const;

private:
    std::vector<std::string> inputs_;
    std::map<std::string, std::string> values_;
};

// Parses a glyph list "A-B,C,D-E" of a font with numGlyphs glyphs into indices
// (in order of first mention, without repeats); throws UsageError when it is
// malformed and Failure for an index at or beyond numGlyphs. Time and memory
// follow the text's length and the glyph count, whatever the ranges say.
std::vector<uint32_t> ParseGlyphList(const std::string& text, uint32_t numGlyphs);

} // namespace qlrtool
