#pragma once

#include "dialogs/value_list.h"

#include <QString>

// The lists of the metrics dialog, each item with the OS/2 value it stands for.

// usWeightClass: 100 ("Thin") to 900 ("Black (Heavy)").
const TValueList& WeightClassItems();
// usWidthClass: 1 ("Ultra-condensed") to 9 ("Ultra-expanded").
const TValueList& WidthClassItems();
// The embedding value of fsType bits 1 to 3 (0, 2, 4, 8, 12).
const TValueList& EmbeddingItems();
inline constexpr int kEmbeddingBits = 0x000E;
// Panose byte 1 to 10: "Any" (0), "No Fit" (1), then the list of the byte.
const TValueList& PanoseItems(int byte);
inline constexpr int kPanoseBytes = 10;
// The label of panose byte 1 to 10 ("Family kind" ...).
QString PanoseLabel(int byte);
// sFamilyClass high byte 0 to 14.
const TValueList& FamilyClassItems();
// The subclasses of a class (low byte): "No Classification" (0), the
// class's own items numbered from 1, and for a list of more than one item
// its last item standing for 15.
TValueList FamilySubclassItems(int familyClass);

// The vendor list: codes as the list shows them, with the vendor names.
struct TVendor {
    const char* Code;
    const char* Name;
};
const std::vector<TVendor>& Vendors();
// The index of the last vendor whose code matches the text (both padded
// with blanks to four characters and upper-cased); -1 when none does.
int MatchVendor(const QString& text);
// What the name label shows for the text: the matching vendor's name, or the text.
QString VendorLabel(const QString& text);

// A 32-bit range word as 32 characters, bit 0 first: "X" set, "-" clear.
QString BitString(uint32_t word);
