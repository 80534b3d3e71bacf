// zestawak-demo-data: the demo's tournament data as SQL statements (UTF-8) on standard output,
// for isql. An older tournament, finished, and the current one with four rounds played and the
// fifth pre-seeded as the manager program leaves it (top-down pairs, no results, the bye
// already credited). The rounds are paired by the engine itself: the first by halves, the
// others by Swiss, starts by AssignStarts; the pre-seeding goes straight down the standings
// like the Danish system. Results come from a fixed generator, so every run prints the same.
// With --players N [--rounds R] it prints instead one tournament of N players, R rounds played
// (default 4) and the next pre-seeded: a large round to time a seeding on.
#include "engine/bye_and_starts.h"
#include "engine/pairing.h"
#include "engine/standings_order.h"
#include "settings/settings.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zestawak::demo {
namespace {

// The bye credit of the settings when the registry says nothing; the demo's user.reg, which
// make-demo.sh writes, gives the same.
const store::ByeCredit kByeCredit = settings::Settings{}.byeCredit;

// A linear congruential generator with fixed constants and seed: the same games on every
// machine and every run.
class FixedRandom {
public:
    std::int32_t below(std::int32_t n) {
        state_ = (state_ * 1103515245 + 12345) % 2147483648;
        return static_cast<std::int32_t>((state_ / 65536) % n);
    }

private:
    std::int64_t state_ = 20261219;
};

struct Person {
    std::string_view firstName;
    std::string_view surname;
    double rank;
};

// Start numbers follow this order.
constexpr Person kPeople[] = {
    {"Agnieszka", "Wróblewska", 158.25}, {"Tomasz", "Kędzierski", 155.5},
    {"Małgorzata", "Żurawska", 151.75},  {"Paweł", "Grabowski", 149},
    {"Katarzyna", "Błaszczyk", 146.5},   {"Michał", "Sołtysiak", 144.25},
    {"Joanna", "Pietrzak", 142},         {"Łukasz", "Chmielewski", 140.75},
    {"Dorota", "Ślusarczyk", 138.5},     {"Grzegorz", "Wójcik", 136},
    {"Ewa", "Kaczmarczyk", 134.25},      {"Jacek", "Nowicki", 132},
    {"Anna", "Dąbrowska", 130.5},        {"Krzysztof", "Żelazny", 128.75},
    {"Beata", "Michalska", 126},         {"Wojciech", "Ściborski", 124.5},
    {"Iwona", "Jabłońska", 122},         {"Marek", "Głowacki", 119.75},
    {"Zofia", "Kołodziej", 117.5},       {"Rafał", "Ostrowski", 114},
    {"Halina", "Szczęsna", 111.25},      {"Bartosz", "Łęcki", 108},
    {"Urszula", "Górecka", 104.5},
};

// One TOUR_PLAYER row as the manager keeps it up to date.
struct Entrant {
    Person person;
    engine::TourPlayer record;
    std::int32_t difference = 0; // NROZNICAMP
};

std::string number(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string number(std::int32_t value) {
    return std::to_string(value);
}

std::string text(std::string_view value) {
    std::string quoted = "'";
    for (const char c : value) {
        quoted += c;
        if (c == '\'') {
            quoted += '\'';
        }
    }
    return quoted + "'";
}

class Tournament {
public:
    Tournament(std::int32_t ref, std::int32_t firstPlayerRef, std::span<const Person> people)
        : ref_(ref) {
        std::int32_t startNr = 0;
        for (const Person& person : people) {
            engine::TourPlayer record;
            record.tourPlayerRef = firstPlayerRef + startNr;
            record.startNr = ++startNr;
            record.rank = person.rank;
            entrants_.push_back(Entrant{person, record});
        }
    }

    // Pairs the round by the system, decides the starts and plays it: results, points, the bye.
    void playRound(engine::PairingSystem system, std::int32_t roundRef, std::int32_t& gameRef,
                   FixedRandom& random) {
        engine::RoundState state = roundState();
        engine::Pairing pairing = engine::pairRound(state, system);
        if (pairing.empty()) {
            throw std::runtime_error("the engine found no pairing for round " + number(roundRef));
        }
        engine::AssignStarts(state, pairing);
        for (engine::Game& game : pairing) {
            game.gameRef = gameRef++;
            game.roundRef = roundRef;
            if (game.isBye()) {
                Entrant& sitter = entrant(game.player1Ref);
                creditBye(sitter);
                ++sitter.record.gamesPlayed;
                insertGame(game, kByeCredit.smallPoints, 0);
            } else {
                Entrant& first = entrant(game.player1Ref);
                Entrant& second = entrant(game.player2Ref);
                const std::int32_t score1 = scoreOf(first, random);
                const std::int32_t score2 = scoreOf(second, random);
                record(first, second, score1, score2);
                record(second, first, score2, score1);
                insertGame(game, score1, score2);
            }
            games_.push_back(game);
        }
    }

    // The manager's pre-seeding of a new round: pairs top-down (1-2, 3-4, ...) without
    // results, the bye to the player with the fewest byes, lowest placed, credited at once.
    void preseedRound(std::int32_t roundRef, std::int32_t& gameRef) {
        engine::RoundState state = roundState();
        for (engine::Game game : engine::pairRound(state, engine::PairingSystem::Danish)) {
            game.gameRef = gameRef++;
            game.roundRef = roundRef;
            if (game.isBye()) {
                creditBye(entrant(game.player1Ref));
                insertGame(game, kByeCredit.smallPoints, 0);
            } else {
                insertGame(game, 0, 0);
            }
        }
    }

    void insertRound(std::int32_t roundRef, std::int32_t number) {
        statements_ += "INSERT INTO ROUND (LROUNDREF, LTOURNAMENTREF, NLP, BSYSTEM) VALUES (" +
                       demo::number(roundRef) + ", " + demo::number(ref_) + ", " +
                       demo::number(number) + ", 0);\n";
    }

    // The rounds and games so far, then every player with the totals they led to.
    void print(std::ostream& out) const {
        out << statements_;
        for (const Entrant& e : entrants_) {
            const engine::TourPlayer& p = e.record;
            out << "INSERT INTO TOUR_PLAYER (LTOURPLAYERREF, LTOURNAMENTREF, BAKTYWNY, NSTARTNR,"
                   " DAKTRANK, DDP, NMP, NROZNICAMP, NGRY, NSKALPY, SIMIE, SNAZWISKO) VALUES ("
                << p.tourPlayerRef << ", " << ref_ << ", 1, " << p.startNr << ", " << number(p.rank)
                << ", " << number(p.bigPoints) << ", " << p.smallPoints << ", " << e.difference
                << ", " << p.gamesPlayed << ", " << p.scalps << ", " << text(e.person.firstName)
                << ", " << text(e.person.surname) << ");\n";
        }
    }

private:
    engine::RoundState roundState() const {
        engine::RoundState state;
        state.tournamentRef = ref_;
        for (const Entrant& e : entrants_) {
            state.standings.push_back(e.record);
        }
        engine::sortIntoStandingsOrder(state.standings);
        state.earlierGames = games_;
        engine::UpdateStartStats(state);
        return state;
    }

    Entrant& entrant(std::int32_t tourPlayerRef) {
        return *std::find_if(entrants_.begin(), entrants_.end(), [&](const Entrant& e) {
            return e.record.tourPlayerRef == tourPlayerRef;
        });
    }

    static std::int32_t scoreOf(const Entrant& e, FixedRandom& random) {
        return static_cast<std::int32_t>(330 + (e.person.rank - 130) * 1.5 + random.below(170) -
                                         70);
    }

    static void creditBye(Entrant& e) {
        e.record.bigPoints += kByeCredit.bigPoints;
        e.record.smallPoints += kByeCredit.smallPoints;
        e.difference += kByeCredit.smallPoints;
    }

    // One side of a played game.
    static void record(Entrant& me, const Entrant& them, std::int32_t mine, std::int32_t theirs) {
        const double big = mine > theirs ? 1 : mine == theirs ? 0.5 : 0;
        me.record.bigPoints += big;
        me.record.smallPoints += mine;
        me.difference += mine - theirs;
        ++me.record.gamesPlayed;
        // A scalp is the opponent's ranking, rounded, 50 more for a win and 50 less for a loss.
        me.record.scalps += static_cast<std::int32_t>(them.person.rank + 0.5) + (big == 1   ? 50
                                                                                 : big == 0 ? -50
                                                                                            : 0);
    }

    void insertGame(const engine::Game& game, std::int32_t score1, std::int32_t score2) {
        statements_ += "INSERT INTO GAME (LGAMEREF, LTOURNAMENTREF, LROUNDREF, NTABLENR, "
                       "LTOURPLAYERREF1, LTOURPLAYERREF2, NSCOREPLAYER1, NSCOREPLAYER2) VALUES (" +
                       number(game.gameRef) + ", " + number(ref_) + ", " + number(game.roundRef) +
                       ", " + number(game.tableNr) + ", " + number(game.player1Ref) + ", " +
                       number(game.player2Ref) + ", " + number(score1) + ", " + number(score2) +
                       ");\n";
    }

    std::int32_t ref_;
    std::vector<Entrant> entrants_;
    std::vector<engine::Game> games_;
    std::string statements_;
};

void printTournamentRow(std::int32_t ref, std::string_view name, std::string_view date) {
    std::cout << "INSERT INTO TOURNAMENT (LTOURNAMENTREF, SOPIS, DATA) VALUES (" << ref << ", "
              << text(name) << ", " << text(date) << ");\n";
}

// Plays `played` rounds, the first by halves and the rest by Swiss, then pre-seeds one more
// when `preseeded`.
void printTournament(Tournament& tournament, std::int32_t played, bool preseeded,
                     std::int32_t& roundRef, std::int32_t& gameRef, FixedRandom& random) {
    for (std::int32_t number = 1; number <= played; ++number) {
        tournament.insertRound(roundRef, number);
        tournament.playRound(number == 1 ? engine::PairingSystem::Halves
                                         : engine::PairingSystem::Swiss,
                             roundRef++, gameRef, random);
    }
    if (preseeded) {
        tournament.insertRound(roundRef, played + 1);
        tournament.preseedRound(roundRef++, gameRef);
    }
    tournament.print(std::cout);
}

void printNameColumns() {
    std::cout
        << "-- The manager keeps more than the tool reads; the players' names, for instance.\n"
           "ALTER TABLE TOUR_PLAYER ADD SIMIE VARCHAR(40), ADD SNAZWISKO VARCHAR(60);\n"
           "COMMIT;\n";
}

void printDemo() {
    printNameColumns();
    FixedRandom random;
    std::int32_t roundRef = 1;
    std::int32_t gameRef = 1;

    printTournamentRow(1, "Puchar Wiosny w Gdańsku", "2026-05-16");
    std::vector<Person> spring;
    for (const std::size_t i : {0, 2, 4, 5, 8, 10, 12, 15, 17, 21}) {
        spring.push_back(kPeople[i]);
    }
    Tournament springCup(1, 101, spring);
    printTournament(springCup, 3, false, roundRef, gameRef, random);

    printTournamentRow(2, "Mistrzostwa Łodzi w Scrabble", "2026-12-19");
    Tournament lodz(2, 201, kPeople);
    printTournament(lodz, 4, true, roundRef, gameRef, random);
    std::cout << "COMMIT;\n";
}

// Names repeat in so large a field, and mix the demo's people; start numbers and rankings do
// not repeat.
void printSized(std::int32_t players, std::int32_t played) {
    printNameColumns();
    FixedRandom random;
    std::int32_t roundRef = 1;
    std::int32_t gameRef = 1;
    printTournamentRow(1, "Turniej próbny", "2026-12-19");
    const std::size_t names = std::size(kPeople);
    std::vector<Person> field;
    for (std::int32_t i = 0; i < players; ++i) {
        const auto n = static_cast<std::size_t>(i);
        field.push_back({kPeople[n % names].firstName,
                         kPeople[(n % names + n / names) % names].surname,
                         200.0 - 100.0 * i / players});
    }
    Tournament tournament(1, 1, field);
    printTournament(tournament, played, true, roundRef, gameRef, random);
    std::cout << "COMMIT;\n";
}

struct Size {
    std::int32_t players = 0;
    std::int32_t rounds = 4;
};

// A count between `least` and `most`, or nothing.
std::optional<std::int32_t> count(std::string_view text, std::int32_t least, std::int32_t most) {
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

// --players N [--rounds R], in either order; nothing for anything else.
std::optional<Size> readSize(std::span<char* const> args) {
    if (args.size() % 2 != 0) {
        return std::nullopt;
    }
    Size size;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string_view option = args[i];
        std::optional<std::int32_t> value;
        if (option == "--players") {
            value = count(args[i + 1], 2, 100000);
            size.players = value.value_or(0);
        } else if (option == "--rounds") {
            value = count(args[i + 1], 0, 100);
            size.rounds = value.value_or(0);
        }
        if (!value) {
            return std::nullopt;
        }
    }
    if (size.players == 0) {
        return std::nullopt;
    }
    return size;
}

} // namespace
} // namespace zestawak::demo

int main(int argc, char** argv) {
    const std::span<char* const> args(argv + 1, static_cast<std::size_t>(argc - 1));
    const std::optional<zestawak::demo::Size> size = zestawak::demo::readSize(args);
    if (!args.empty() && !size) {
        std::cerr << "usage: zestawak-demo-data [--players N [--rounds R]]\n";
        return 2;
    }
    try {
        if (size) {
            zestawak::demo::printSized(size->players, size->rounds);
        } else {
            zestawak::demo::printDemo();
        }
        std::cout.flush();
        return std::cout ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "zestawak-demo-data: " << error.what() << '\n';
        return 1;
    }
}
