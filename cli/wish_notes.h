#pragma once

#include "seeding/tournament_wishes.h"

#include <QTextStream>

namespace zestawak::cli {

// What reading the wishes had to say: the files set aside, then why they could not be read.
void sayWishNotes(const seeding::RoundWishes& wishes, QTextStream& err);

} // namespace zestawak::cli
