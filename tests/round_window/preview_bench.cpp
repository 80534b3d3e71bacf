// Times what the round window does to preview a round (one load, paired by all four systems,
// with the stored round and names read too) against one dry-run seeding of each system alone,
// as `zestawak-cli seed --dry-run` makes it, on the configured database (run it with the
// environment scripts/make-demo.sh's folder needs). Not a test: prints the figures.
#include "round_window/round_work.h"
#include "seeding/seeding_journal.h"
#include "settings/database_configuration.h"
#include "store/tournament_picker.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>

using namespace zestawak;

namespace {

template <typename Work> double bestOf(int runs, Work&& work) {
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    const settings::DatabaseConfiguration configuration = settings::loadDatabaseConfiguration();
    const round_window::Workplace place{
        .settings = configuration.settings,
        .connect = [&] { return configuration.connection(); },
        .playerNames = configuration.alias.playerNames,
        .aliasFile = configuration.alias.login.aliasFile,
        .journalPath = seeding::SeedingJournal::defaultPath(),
        .aliasLookup = configuration.alias.lookup,
    };
    const std::int32_t tournament = round_window::readTournaments(place).front().ref;
    const double previews =
        bestOf(runs, [&] { round_window::readRound(place, tournament, std::nullopt); });
    const double pairedOnly = bestOf(runs, [&] {
        database::Connection connection = place.connect();
        store::ProgramState state{tournament, -1};
        seeding::previewAllSystems(connection, state, place.settings);
    });
    double slowest = 0;
    for (const engine::PairingSystemDescriptor& system : engine::kPairingSystems) {
        const double alone = bestOf(runs, [&] {
            database::Connection connection = place.connect();
            store::ProgramState state{tournament, -1};
            seeding::runSeedingAttempt(connection, state, place.settings,
                                       {.system = system.system, .dryRun = true, .explain = true});
        });
        std::printf("dry run %-9s %8.3f s\n", std::string(system.name).c_str(), alone);
        slowest = std::max(slowest, alone);
    }
    std::printf("four previews    %8.3f s (the round window's whole read)\n", previews);
    std::printf("one load, four   %8.3f s (seeding::previewAllSystems alone)\n", pairedOnly);
    std::printf("ratio            %8.2f x the slowest dry run (whole read)\n", previews / slowest);
    std::printf("ratio            %8.2f x the slowest dry run (one load, four pairings)\n",
                pairedOnly / slowest);
    return 0;
}
