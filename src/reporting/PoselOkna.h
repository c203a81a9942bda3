#pragma once
// The state of a window whose job (a print, a file written, a mail sent) lets events through:
// the runs it is handed meanwhile wait for the job's end in the order they came, so that none
// replaces what the job reads and none is lost; a close asked meanwhile is kept for the end.

#include <deque>
#include <optional>
#include <utility>

namespace reporting
{

template <class Vhod> class PoselOkna
{
public:
    bool zaseden() const { return m_poslov > 0; }
    void zacni() { ++m_poslov; }
    // True when the last job running has ended.
    bool koncaj() { return m_poslov > 0 && --m_poslov == 0; }

    // True when `vhod` has to wait: a job runs, or runs handed earlier still wait.
    bool pocakaj(const Vhod &vhod)
    {
        if (!zaseden() && m_cakajo.empty())
            return false;
        m_cakajo.push_back(vhod);
        return true;
    }
    bool cakajo() const { return !m_cakajo.empty(); }
    // The run that has waited longest, once no job runs.
    std::optional<Vhod> naslednji()
    {
        if (zaseden() || m_cakajo.empty())
            return std::nullopt;
        std::optional<Vhod> v(std::move(m_cakajo.front()));
        m_cakajo.pop_front();
        return v;
    }
    // The window goes for good (the program or the company closes): nothing waits any more.
    void opusti()
    {
        m_unici = true;
        m_cakajo.clear();
    }
    bool unici() const { return m_unici; }

    // Closed while a job ran: the window closes at the job's end.
    bool zapriPoKoncu = false;

private:
    int m_poslov = 0;
    bool m_unici = false;
    std::deque<Vhod> m_cakajo;
};

} // namespace reporting
