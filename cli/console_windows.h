#pragma once

#ifdef _WIN32

namespace zestawak::cli {

// While it lives, the console shows and takes UTF-8, the encoding of everything the command
// line writes, so Polish letters come out right instead of in the console's old code page. The
// console's own code pages come back afterwards: the console outlives the program.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;
    // Gives the console its own code pages back now; thread-safe, takes no lock (the watchdog
    // calls it when it ends the program without running destructors).
    void restore() const;

private:
    unsigned int previousOutput_;
    unsigned int previousInput_;
};

} // namespace zestawak::cli

#endif
