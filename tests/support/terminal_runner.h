#pragma once

#ifndef _WIN32

#include "process_runner.h"

#include <functional>
#include <string>

namespace zestawak::test {

// A program of ours run as the referee runs it at a terminal: standard input, output and error
// all on one pseudo-terminal, so the program finds itself at a terminal.
struct TerminalAnswer {
    std::string after; // the answer is typed once the screen shows this; empty: at once
    std::string typed; // what the referee types, "\n" included; empty: types nothing
    // Runs once the cue is shown, before the answer is typed: what changes while the referee
    // reads the screen.
    std::function<void()> meanwhile{};
};

struct TerminalResult {
    int exitCode = kNoExitCode; // kNoExitCode when it did not end by itself within the bound
    std::string screen;         // what the terminal showed, typed echo included, "\r" dropped
    bool answered = false;      // the answer was typed
};

// Runs request.program with request.arguments and request.environment (standardInput and
// inputEnds are not used: what is typed is `answer`); after the answer, or when the screen
// never shows answer.after, the terminal's input stays open. Waits at most request.bound,
// then kills it.
TerminalResult runOnTerminal(const ProcessRequest& request, const TerminalAnswer& answer);

} // namespace zestawak::test

#endif
