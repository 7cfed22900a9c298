#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace qlr::layout {

// Why a table cannot be rewritten. Kind tells the user; Detail is for tests
// and debugging.
struct TLayoutError {
    enum Kind { Unreadable, OffsetOverflow, TooLarge, Unsupported } Which;
    std::string Detail;
};

constexpr uint32_t kNoNode = 0xFFFFFFFF;

// An offset field of a node: Width bytes at At, pointing at node Target and
// counted from the start of the node that holds it.
struct TLink {
    uint32_t At;
    uint8_t Width; // 2, 3 or 4
    uint32_t Target;
};

// One object of a table being written: its bytes with the offset fields left
// zero, and the links that fill them in. Origin is where the object it came
// from starts in the table as read; objects are laid out in that order, which
// keeps every child after its parents (offsets are unsigned) and near them.
struct TNode {
    uint32_t Origin = 0;
    std::vector<uint8_t> Bytes;
    std::vector<TLink> Links;
};

// Builds one node.
class TNodeWriter {
public:
    explicit TNodeWriter(uint32_t origin) { node_.Origin = origin; }
    void U16(uint16_t v) {
        node_.Bytes.push_back(uint8_t(v >> 8));
        node_.Bytes.push_back(uint8_t(v));
    }
    void U32(uint32_t v) {
        U16(uint16_t(v >> 16));
        U16(uint16_t(v));
    }
    void Bytes(std::span<const uint8_t> bytes) {
        node_.Bytes.insert(node_.Bytes.end(), bytes.begin(), bytes.end());
    }
    // An offset field; kNoNode writes a null offset.
    void Link(uint8_t width, uint32_t target) {
        if (target != kNoNode)
            node_.Links.push_back({uint32_t(node_.Bytes.size()), width, target});
        node_.Bytes.insert(node_.Bytes.end(), width, 0);
    }
    void Link16(uint32_t target) { Link(2, target); }
    void Link32(uint32_t target) { Link(4, target); }
    size_t Size() const { return node_.Bytes.size(); }
    TNode Take() { return std::move(node_); }

private:
    TNode node_;
};

class TLayoutGraph {
public:
    uint32_t Add(TNode node) {
        nodes_.push_back(std::move(node));
        return uint32_t(nodes_.size() - 1);
    }
    size_t NodeCount() const { return nodes_.size(); }

    // The table: the nodes reachable from root, identical ones (same origin,
    // bytes and targets) written once, in the order of their origins, with
    // every offset filled in. Throws TLayoutError when an offset does not fit
    // its field or the table would exceed maxSize bytes.
    std::vector<uint8_t> Serialize(uint32_t root, size_t maxSize) const;

private:
    std::vector<TNode> nodes_;
};

} // namespace qlr::layout
