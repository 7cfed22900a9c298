/*
 * Turns the rewriter's node graph into finished table bytes. Serialize marks the nodes reachable
 * from the root, then merges identical nodes bottom-up by walking origins from last to first and
 * comparing bytes, links and already merged targets. The survivors are laid out in read order and
 * every offset is checked against its field width. A child out of reach moves to just after its
 * last parent and the layout is repeated, until every offset fits and the bytes are written with
 * big-endian offsets, or until an error is thrown.
 */
#include "layout/layout_graph.h"

#include <algorithm>
#include <unordered_map>

namespace qlr::layout {

namespace {

// Nodes reachable from root.
std::vector<uint8_t> Reachable(const std::vector<TNode>& nodes, uint32_t root) {
    // This is an iterative depth-first walk with an explicit stack, so a deep graph does not
    // deepen the call stack; each node is pushed at most once.
    std::vector<uint8_t> seen(nodes.size(), 0);
    std::vector<uint32_t> stack = {root};
    seen[root] = 1;
    while (!stack.empty()) {
        const uint32_t id = stack.back();
        stack.pop_back();
        for (const TLink& link : nodes[id].Links) {
            if (!seen[link.Target]) {
                seen[link.Target] = 1;
                stack.push_back(link.Target);
            }
        }
    }
    return seen;
}

// The hash mixes the origin, the bytes and the canonical id of each target with its field
// position. Link width is left out, but SameNode compares it, so nodes differing only in width
// share a bucket and are still told apart.
size_t HashOf(const TNode& node, const std::vector<uint32_t>& canonical) {
    size_t h = std::hash<uint32_t>()(node.Origin);
    const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<const char*>(node.Bytes.data()), node.Bytes.size())));
    for (const TLink& link : node.Links)
        mix((size_t(link.At) << 32) ^ canonical[link.Target]);
    return h;
}

// This relies on every target already having its canonical id, which the descending-origin walk in
// Serialize provides.
bool SameNode(const TNode& a, const TNode& b, const std::vector<uint32_t>& canonical) {
    if (a.Origin != b.Origin || a.Bytes != b.Bytes || a.Links.size() != b.Links.size())
        return false;
    for (size_t i = 0; i < a.Links.size(); ++i)
        if (a.Links[i].At != b.Links[i].At || a.Links[i].Width != b.Links[i].Width ||
            canonical[a.Links[i].Target] != canonical[b.Links[i].Target])
            return false;
    return true;
}

} // namespace

std::vector<uint8_t> TLayoutGraph::Serialize(uint32_t root, size_t maxSize) const {
    if (root >= nodes_.size())
        throw TLayoutError{TLayoutError::Unreadable, "no root"};
    const std::vector<uint8_t> reachable = Reachable(nodes_, root);

    // Children lie after their parents, so going down the origins meets every
    // target before the nodes that point at it: identical subtrees collapse
    // from the leaves up.
    std::vector<uint32_t> order;
    for (uint32_t id = 0; id < nodes_.size(); ++id)
        if (reachable[id])
            order.push_back(id);
    // Sorting is stable and descending by origin, so nodes with equal origins keep their id order.
    std::stable_sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
        return nodes_[a].Origin > nodes_[b].Origin;
    });
    std::vector<uint32_t> canonical(nodes_.size(), kNoNode);
    std::unordered_map<size_t, std::vector<uint32_t>> byHash;
    std::vector<uint32_t> kept;
    for (const uint32_t id : order) {
        // A link must point to a strictly later origin. This guarantees that each target was
        // visited, and given its canonical id, before HashOf reads it, and it also rules out
        // cycles.
        for (const TLink& link : nodes_[id].Links)
            if (nodes_[link.Target].Origin <= nodes_[id].Origin)
                throw TLayoutError{TLayoutError::Unreadable, "offset points backwards"};
        auto& bucket = byHash[HashOf(nodes_[id], canonical)];
        for (const uint32_t other : bucket) {
            if (SameNode(nodes_[id], nodes_[other], canonical)) {
                canonical[id] = other;
                break;
            }
        }
        // The first node with given content becomes the canonical one; later copies point to it
        // and are not laid out.
        if (canonical[id] == kNoNode) {
            canonical[id] = id;
            bucket.push_back(id);
            kept.push_back(id);
        }
    }

    // The kept nodes are put in read order, ascending by origin with ids breaking ties.
    std::sort(kept.begin(), kept.end(), [this](uint32_t a, uint32_t b) {
        return nodes_[a].Origin != nodes_[b].Origin ? nodes_[a].Origin < nodes_[b].Origin : a < b;
    });
    // Parents are listed under the canonical target, so a merged node collects the parents of all
    // its copies.
    std::vector<std::vector<uint32_t>> parents(nodes_.size());
    for (const uint32_t id : kept)
        for (const TLink& link : nodes_[id].Links)
            parents[canonical[link.Target]].push_back(id);

    // Laid out as read, a table that grew may push a child out of reach of a
    // 16-bit offset; such a child moves up to just after its last parent, a
    // bounded number of times, before the table is given up.
    // Each move lays the table out again: fewer for a table of many objects.
    const size_t maxMoves = std::min<size_t>(256, 20'000'000 / (kept.size() + 1));
    std::vector<uint64_t> position(nodes_.size(), 0);
    std::vector<size_t> slot(nodes_.size(), 0);
    for (size_t moves = 0;; ++moves) {
        uint64_t size = 0;
        // Positions and slots are recomputed on every pass, because a move shifts every node
        // between the old and new slot.
        for (size_t i = 0; i < kept.size(); ++i) {
            position[kept[i]] = size;
            slot[kept[i]] = i;
            size += nodes_[kept[i]].Bytes.size();
            if (size > maxSize)
                throw TLayoutError{TLayoutError::TooLarge, "table would grow too large"};
        }
        uint32_t from = kNoNode, to = kNoNode;
        uint64_t overflow = 0;
        for (const uint32_t id : kept) {
            for (const TLink& link : nodes_[id].Links) {
                const uint64_t delta = position[canonical[link.Target]] - position[id];
                // Each width has its own limit: 2 bytes allow offsets up to 65535, 3 bytes up to
                // 16777215, and 4 bytes up to 0xFFFFFFFF.
                const uint64_t limit = link.Width == 2   ? 0xFFFF
                                       : link.Width == 3 ? 0xFFFFFF
                                                         : 0xFFFFFFFF;
                // Only the first overflowing link in layout order is handled per pass.
                if (delta > limit) {
                    from = id;
                    to = canonical[link.Target];
                    overflow = delta;
                    break;
                }
            }
            if (to != kNoNode)
                break;
        }
        if (to == kNoNode) {
            std::vector<uint8_t> out;
            out.reserve(size_t(size));
            for (const uint32_t id : kept) {
                const size_t at = out.size();
                out.insert(out.end(), nodes_[id].Bytes.begin(), nodes_[id].Bytes.end());
                for (const TLink& link : nodes_[id].Links) {
                    const uint64_t delta = position[canonical[link.Target]] - position[id];
                    // Offsets are written most significant byte first: a 2-byte field with delta
                    // 0x1234 gets 0x12 at At and 0x34 at At + 1.
                    for (int b = 0; b < link.Width; ++b)
                        out[at + link.At + size_t(b)] =
                            uint8_t(delta >> (8 * (link.Width - 1 - b)));
                }
            }
            return out;
        }
        size_t last = 0;
        for (const uint32_t parent : parents[to])
            last = std::max(last, slot[parent]);
        // If the child already sits right after its last parent, moving it cannot shorten the
        // offset, so the layout fails, as it does once maxMoves is used up.
        if (moves >= maxMoves || slot[to] == last + 1)
            throw TLayoutError{TLayoutError::OffsetOverflow,
                               "offset of " + std::to_string(overflow) +
                                   " from the object read at " +
                                   std::to_string(nodes_[from].Origin) + " to the one at " +
                                   std::to_string(nodes_[to].Origin)};
        // The child sits after last + 1, so erasing it first does not shift the insertion index.
        kept.erase(kept.begin() + std::ptrdiff_t(slot[to]));
        kept.insert(kept.begin() + std::ptrdiff_t(last + 1), to);
    }
}

} // namespace qlr::layout
