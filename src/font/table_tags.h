/*
 * Gives each table tag the font code names a 32-bit constant, built at compile time by MakeTag
 * from the tag's four characters. Being constexpr, these constants can also serve as switch cases
 * and in static checks.
 */
#pragma once

#include "font/byte_order.h"

namespace qlr {

constexpr uint32_t kTagOS2 = MakeTag('O', 'S', '/', '2');
constexpr uint32_t kTagCmap = MakeTag('c', 'm', 'a', 'p');
constexpr uint32_t kTagGasp = MakeTag('g', 'a', 's', 'p');
constexpr uint32_t kTagGlyf = MakeTag('g', 'l', 'y', 'f');
constexpr uint32_t kTagHead = MakeTag('h', 'e', 'a', 'd');
constexpr uint32_t kTagHhea = MakeTag('h', 'h', 'e', 'a');
constexpr uint32_t kTagHmtx = MakeTag('h', 'm', 't', 'x');
constexpr uint32_t kTagKern = MakeTag('k', 'e', 'r', 'n');
constexpr uint32_t kTagLoca = MakeTag('l', 'o', 'c', 'a');
constexpr uint32_t kTagMaxp = MakeTag('m', 'a', 'x', 'p');
constexpr uint32_t kTagName = MakeTag('n', 'a', 'm', 'e');
constexpr uint32_t kTagPost = MakeTag('p', 'o', 's', 't');
constexpr uint32_t kTagDSIG = MakeTag('D', 'S', 'I', 'G');

} // namespace qlr
