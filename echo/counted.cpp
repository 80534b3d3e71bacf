/*
 * Chooses the Polish noun form that agrees with a count. Each noun has three forms in a fixed
 * table, and the last two digits of the count decide which one is used.
 */
#include "counted.h"

namespace zestawak::echo {
namespace {

struct Forms {
    std::string_view one, few, many;
};

Forms formsOf(CountedNoun noun) {
    switch (noun) {
    case CountedNoun::Table:
        return {"stół", "stoły", "stołów"};
    case CountedNoun::Rematch:
        return {"powtórka", "powtórki", "powtórek"};
    case CountedNoun::Page:
        return {"strona", "strony", "stron"};
    case CountedNoun::Player:
        return {"gracz", "gracze", "graczy"};
    case CountedNoun::Round:
        return {"runda", "rundy", "rund"};
    case CountedNoun::Bye:
        return {"pauza", "pauzy", "pauz"};
    }
    // Reached only by a value outside the enumerators.
    return {"", "", ""};
}

} // namespace

std::string_view nounAfter(std::int64_t count, CountedNoun noun) {
    const Forms forms = formsOf(noun);
    const std::int64_t lastTwo = (count < 0 ? -count : count) % 100;
    const std::int64_t last = lastTwo % 10;
    if (count == 1) {
        return forms.one;
    }
    // The teens are tested on two digits, so 112 takes the third form although it ends in 2. 0 and
    // -1 take it too.
    return last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? forms.few : forms.many;
}

std::string counted(std::int64_t count, CountedNoun noun) {
    return std::to_string(count) + ' ' + std::string(nounAfter(count, noun));
}

} // namespace zestawak::echo
