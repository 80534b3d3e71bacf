#include "echo/counted.h"

#include <gtest/gtest.h>
#include <string>

namespace zestawak::echo {
namespace {

// Which of the three forms a count takes: the teens and the ones after 20 are where a rule
// that looks only at the last digit, or only at the whole count, goes wrong.
TEST(Counted, EveryNounTakesTheFormItsCountCalls) {
    struct Case {
        std::int64_t count;
        std::string table, rematch, page, player, round, bye;
    };
    const Case cases[] = {
        {0, "stołów", "powtórek", "stron", "graczy", "rund", "pauz"},
        {1, "stół", "powtórka", "strona", "gracz", "runda", "pauza"},
        {2, "stoły", "powtórki", "strony", "gracze", "rundy", "pauzy"},
        {4, "stoły", "powtórki", "strony", "gracze", "rundy", "pauzy"},
        {5, "stołów", "powtórek", "stron", "graczy", "rund", "pauz"},
        {11, "stołów", "powtórek", "stron", "graczy", "rund", "pauz"},
        {12, "stołów", "powtórek", "stron", "graczy", "rund", "pauz"},
        {14, "stołów", "powtórek", "stron", "graczy", "rund", "pauz"},
        {21, "stołów", "powtórek", "stron", "graczy", "rund", "pauz"},
        {22, "stoły", "powtórki", "strony", "gracze", "rundy", "pauzy"},
        {25, "stołów", "powtórek", "stron", "graczy", "rund", "pauz"},
        {101, "stołów", "powtórek", "stron", "graczy", "rund", "pauz"},
        {112, "stołów", "powtórek", "stron", "graczy", "rund", "pauz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const std::string n = std::to_string(c.count) + ' ';
        EXPECT_EQ(counted(c.count, CountedNoun::Table), n + c.table);
        EXPECT_EQ(counted(c.count, CountedNoun::Rematch), n + c.rematch);
        EXPECT_EQ(counted(c.count, CountedNoun::Page), n + c.page);
        EXPECT_EQ(counted(c.count, CountedNoun::Player), n + c.player);
        EXPECT_EQ(counted(c.count, CountedNoun::Round), n + c.round);
        EXPECT_EQ(counted(c.count, CountedNoun::Bye), n + c.bye);
    }
}

} // namespace
} // namespace zestawak::echo
