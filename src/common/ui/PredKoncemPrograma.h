#pragma once
// A window that holds the operator's work which the program's end would drop without a word (a return
// built but not yet written to its file) is asked before anything closes, and may keep the program open.

namespace rv::ui
{

class PredKoncemPrograma
{
public:
    // Asks the operator when there is work to lose; false keeps the program running.
    virtual bool koncajKljub() = 0;

protected:
    ~PredKoncemPrograma() = default;
};

} // namespace rv::ui
