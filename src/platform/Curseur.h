#pragma once
// The hourglass pointer for the duration of a procedure: set when the object is made and the
// previous pointer restored when it goes, also when the procedure ends with a failure.
// Without a graphical application (the command-line tool) it does nothing.

namespace orv {

class CurseurSablier {
public:
    CurseurSablier();
    ~CurseurSablier();
    CurseurSablier(const CurseurSablier&) = delete;
    CurseurSablier& operator=(const CurseurSablier&) = delete;

private:
    bool actif_ = false;
};

// The arrow pointer for the duration of a modal box shown while an hourglass is up.
class CurseurFleche {
public:
    CurseurFleche();
    ~CurseurFleche();
    CurseurFleche(const CurseurFleche&) = delete;
    CurseurFleche& operator=(const CurseurFleche&) = delete;

private:
    bool actif_ = false;
};

}  // namespace orv
