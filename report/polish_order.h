#pragma once

#include <QString>

namespace zestawak::report {

// The Polish alphabet's order (a ą b c ć d e ę f g h i j k l ł m n ń o ó p q r s ś t u v w x y z
// ź ż), case-insensitive, the same on every platform: written out here rather than taken from
// the platform's locale, which Qt for Windows may lack. Spaces and punctuation come first, then
// digits, then letters; a letter of another alphabet with a mark ("é") right after its base
// letter. Texts equal but for case are told apart by it, lower case first, so the order is
// total. Negative, zero or positive as `a` sorts before, with or after `b`.
int comparePolish(const QString& a, const QString& b);

} // namespace zestawak::report
