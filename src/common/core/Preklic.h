#pragma once
// The cancel request of one long job. The job's own progress window raises it ("Prekini"), as may whoever
// has to end the job from outside (the program's end); only that job's loops read it. Copies share one
// flag, so a core handed a copy sees a press made in the window, and a callable made from it stays harmless
// after the job has ended. Another job holds a flag of its own: it never sees this one nor lowers it.

#include <functional>
#include <memory>

namespace rv
{

class Preklic
{
public:
    Preklic() : m_zahtevan(std::make_shared<bool>(false)) {}

    bool zahtevan() const { return *m_zahtevan; }
    void zahtevaj() const { *m_zahtevan = true; }
    // Only the job itself lowers its flag, where a run of its own starts over (a new print of a report).
    void ponastavi() const { *m_zahtevan = false; }

    // The question for a core that takes its cancel as a callback.
    std::function<bool()> vprasanje() const
    {
        return [z = m_zahtevan] { return *z; };
    }
    // The job's cancel as a callable, for whoever must stop the job from outside.
    std::function<void()> prekinitev() const
    {
        return [z = m_zahtevan] { *z = true; };
    }

    bool operator==(const Preklic &o) const { return m_zahtevan == o.m_zahtevan; }

private:
    std::shared_ptr<bool> m_zahtevan;
};

} // namespace rv
