#include "cli/round_state_json.h"

#include <cstddef>
#include <cstdint>

// Any bytes either give a round state that writes back and reads again to the same state, or
// a RoundStateError; nothing else may escape.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zestawak;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const engine::RoundState state = cli::readRoundState(bytes, QStringLiteral("<fuzz>"));
        const engine::RoundState again =
            cli::readRoundState(cli::writeRoundState(state), QStringLiteral("<again>"));
        if (again.standings != state.standings || again.tournamentRef != state.tournamentRef ||
            again.earlierGames.size() != state.earlierGames.size()) {
            __builtin_trap();
        }
    } catch (const cli::RoundStateError&) {
    }
    return 0;
}
