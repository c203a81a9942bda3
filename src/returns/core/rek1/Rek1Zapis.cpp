#include "Rek1Zapis.h"

#include "db/AdoTypes.h"

namespace returns::rek1
{

const std::vector<PoljeRek1> &poljaRek1()
{
    static const std::vector<PoljeRek1> polja = [] {
        std::vector<PoljeRek1> p = {
            {"a010", 'T', 40, false},     {"a010XML", 'T', 5, false},    {"XMLTIP", 'T', 1, true},
            {"XMLVDOK", 'T', 30, true},   {"a011", 'T', 40, false},      {"a011XML", 'T', 10, false},
            {"a011aXML", 'T', 10, true},  {"a012", 'T', 10, false},      {"a012a", 'T', 10, true},
            {"a012b", 'T', 2, true},      {"a013", 'C', 0, false},       {"a013a", 'C', 0, false},
            {"a014", 'C', 0, false},      {"a015", 'C', 0, false},       {"a101", 'C', 0, false},
            {"a102", 'C', 0, false},      {"a103", 'C', 0, false},       {"a102D", 'C', 0, false},
            {"a103D", 'C', 0, false},     {"a104", 'C', 0, false},       {"a105", 'C', 0, false},
            {"a106", 'C', 0, false},      {"a107", 'C', 0, false},       {"a108", 'C', 0, false},
            {"a109", 'C', 0, false},      {"a110", 'C', 0, false},       {"a111", 'C', 0, false},
            {"a112", 'C', 0, false},      {"a113", 'C', 0, false},       {"a114", 'C', 0, false},
            {"a115", 'C', 0, false},      {"a116", 'C', 0, false},       {"a117", 'C', 0, false},
            {"a118", 'C', 0, false},      {"a119", 'C', 0, false},       {"a120", 'C', 0, false},
            {"a121", 'C', 0, false},      {"a122", 'C', 0, false},       {"a123", 'C', 0, false},
            {"a124", 'C', 0, false},      {"a201", 'C', 0, false},       {"a202", 'C', 0, false},
            {"a203", 'C', 0, false},      {"a301", 'C', 0, false},       {"a302", 'C', 0, false},
            {"a303", 'C', 0, false},      {"a304", 'C', 0, false},       {"a305", 'C', 0, false},
            {"a306", 'C', 0, false},      {"a307", 'C', 0, false},       {"a308", 'C', 0, false},
            {"a401", 'C', 0, false},      {"a402", 'C', 0, false},       {"a403", 'C', 0, false},
            {"a404", 'C', 0, false},      {"a405", 'C', 0, false},       {"a405a", 'T', 30, false},
            {"a501a", 'C', 0, false},     {"a502a", 'C', 0, false},      {"a503a", 'C', 0, false},
            {"a504a", 'C', 0, false},     {"a505a", 'C', 0, false},      {"a506a", 'C', 0, false},
            {"a507a", 'C', 0, false},     {"a501b", 'T', 30, false},     {"a502b", 'T', 30, false},
            {"a503b", 'T', 30, false},    {"a504b", 'T', 30, false},     {"a505b", 'T', 30, false},
            {"a506b", 'T', 30, false},    {"a507b", 'T', 30, false},     {"a501c", 'C', 0, false},
            {"a502c", 'C', 0, false},     {"a503c", 'C', 0, false},      {"a504c", 'C', 0, false},
            {"a505c", 'C', 0, false},     {"a506c", 'C', 0, false},      {"a507c", 'C', 0, false},
            {"a501d", 'C', 0, false},     {"a502d", 'C', 0, false},      {"a503d", 'C', 0, false},
            {"a504d", 'C', 0, false},     {"a505d", 'C', 0, false},      {"a506d", 'C', 0, false},
            {"a507d", 'C', 0, false},     {"a601a", 'C', 0, false},      {"a602a", 'C', 0, false},
            {"a603a", 'C', 0, false},     {"a604a", 'C', 0, false},      {"a605a", 'C', 0, false},
            {"a606a", 'C', 0, false},     {"a607a", 'C', 0, true},       {"a601b", 'T', 30, false},
            {"a602b", 'T', 30, false},    {"a603b", 'T', 30, false},     {"a604b", 'T', 30, false},
            {"a605b", 'T', 30, false},    {"a606b", 'T', 30, false},     {"a607b", 'T', 30, true},
            {"a601c", 'C', 0, false},     {"a602c", 'C', 0, false},      {"a603c", 'C', 0, false},
            {"a604c", 'C', 0, false},     {"a605c", 'C', 0, false},      {"a606c", 'C', 0, false},
            {"a607c", 'C', 0, true},      {"a601d", 'C', 0, false},      {"a602d", 'C', 0, false},
            {"a603d", 'C', 0, false},     {"a604d", 'C', 0, false},      {"a605d", 'C', 0, false},
            {"a606d", 'C', 0, false},     {"a607d", 'C', 0, true},       {"a607e", 'T', 30, true},
            {"a701a", 'C', 0, false},     {"a702a", 'C', 0, false},      {"a703a", 'C', 0, false},
            {"a704a", 'C', 0, false},     {"a705a", 'C', 0, false},      {"a706a", 'C', 0, false},
            {"a701b", 'T', 30, false},    {"a702b", 'T', 30, false},     {"a703b", 'T', 30, false},
            {"a704b", 'T', 30, false},    {"a705b", 'T', 30, false},     {"a706b", 'T', 30, false},
            {"a701c", 'C', 0, false},     {"a702c", 'C', 0, false},      {"a703c", 'C', 0, false},
            {"a704c", 'C', 0, false},     {"a705c", 'C', 0, false},      {"a706c", 'C', 0, false},
            {"a701d", 'C', 0, false},     {"a702d", 'C', 0, false},      {"a703d", 'C', 0, false},
            {"a704d", 'C', 0, false},     {"a705d", 'C', 0, false},      {"a706d", 'C', 0, false},
            {"a801a", 'C', 0, false},     {"a802a", 'C', 0, false},      {"a803a", 'C', 0, false},
            {"a801b", 'C', 0, false},     {"a802b", 'C', 0, false},      {"a803b", 'C', 0, false},
            {"ODIPYEAR", 'T', 15, false}, {"ODIPMONTH", 'T', 15, false}, {"ODIP1_N", 'C', 0, false},
            {"ODIP1_P", 'C', 0, false},   {"ODIP1_S", 'C', 0, false},    {"ODIP1_D", 'C', 0, false},
            {"ODIP2_N", 'C', 0, false},   {"ODIP2_P", 'C', 0, false},    {"ODIP2_S", 'C', 0, false},
            {"ODIP2_D", 'C', 0, false},   {"ODIP3_N", 'C', 0, false},    {"ODIP3_P", 'C', 0, false},
            {"ODIP3_S", 'C', 0, false},   {"ODIP3_D", 'C', 0, false},    {"ODIP4_N", 'C', 0, false},
            {"ODIP4_P", 'C', 0, false},   {"ODIP4_S", 'C', 0, false},    {"ODIP4_D", 'C', 0, false},
            {"ODIPS_N", 'C', 0, false},   {"ODIPS_P", 'C', 0, false},    {"ODIPS_D", 'C', 0, false},
        };
        // The person's boxes close the record with the individual part.
        for (const PoljeZapisa &o : poljaOsebeIREK())
            p.push_back({o.ime, o.vrsta, o.velikost, true});
        return p;
    }();
    return polja;
}

const std::vector<PoljeZapisa> &poljaOsebeIREK()
{
    static const std::vector<PoljeZapisa> polja = {
        {"aa001", 'T', 10},   {"aa002", 'T', 15},   {"aa003", 'T', 30},   {"aa004", 'T', 1},
        {"aa004a", 'T', 3},   {"aa005", 'B', 0},    {"aa011", 'B', 0},    {"aa012", 'B', 0},
        {"aa013", 'B', 0},    {"aa014", 'B', 0},    {"aa015", 'B', 0},    {"aa016", 'B', 0},
        {"aa051a", 'T', 4},   {"aa052a", 'C', 0},   {"aa053a", 'C', 0},   {"aa051b", 'T', 4},
        {"aa052b", 'C', 0},   {"aa053b", 'C', 0},   {"aa051c", 'T', 4},   {"aa052c", 'C', 0},
        {"aa053c", 'C', 0},   {"aa051d", 'T', 4},   {"aa052d", 'C', 0},   {"aa053d", 'C', 0},
        {"aa051e", 'T', 4},   {"aa052e", 'C', 0},   {"aa053e", 'C', 0},   {"aa062P01", 'C', 0},
        {"aa062P02", 'C', 0}, {"aa062P03", 'C', 0}, {"aa062P04", 'C', 0}, {"aa071S", 'C', 0},
        {"aa071O", 'C', 0},   {"aa071P", 'C', 0},   {"aa072S", 'C', 0},   {"aa072O", 'C', 0},
        {"aa072P", 'C', 0},   {"aa073S", 'C', 0},   {"aa073O", 'C', 0},   {"aa073P", 'C', 0},
        {"aa074S", 'C', 0},   {"aa074O", 'C', 0},   {"aa074P", 'C', 0},   {"aa075O", 'C', 0},
        {"aa075P", 'C', 0},   {"aa081S1", 'C', 0},  {"aa081S2", 'C', 0},  {"aa081SZ", 'C', 0},
        {"aa081SF", 'B', 0},  {"aa081O", 'C', 0},   {"aa081P", 'C', 0},   {"aa082S1", 'C', 0},
        {"aa082S2", 'C', 0},  {"aa082SZ", 'C', 0},  {"aa082SF", 'B', 0},  {"aa082O", 'C', 0},
        {"aa082P", 'C', 0},   {"aa083S", 'C', 0},   {"aa083O", 'C', 0},   {"aa083P", 'C', 0},
        {"aa084S", 'C', 0},   {"aa084O", 'C', 0},   {"aa084P", 'C', 0},   {"aa085S", 'C', 0},
        {"aa085O", 'C', 0},   {"aa085P", 'C', 0},   {"aa086O", 'C', 0},   {"aa086P", 'C', 0},
        {"aa091O", 'C', 0},   {"aa091P", 'C', 0},   {"aa091S1", 'C', 0},  {"aa091S2", 'C', 0},
        {"aa092O", 'C', 0},   {"aa101S", 'C', 0},   {"aa101TP", 'T', 1},  {"aa101OP", 'C', 0},
        {"aa101O", 'C', 0},   {"aa101P", 'C', 0},
    };
    return polja;
}

void dodajPolje(db::Recordset &rs, const char *ime, char vrsta, int velikost)
{
    const QString n = QString::fromLatin1(ime);
    switch (vrsta) {
    case 'T':
        rs.appendField(n, ado::adVarWChar, velikost);
        break;
    case 'B':
        rs.appendField(n, ado::adBoolean);
        break;
    default:
        rs.appendField(n, ado::adCurrency);
        break;
    }
}

std::unique_ptr<db::Recordset> novZapisRek1(bool z2008)
{
    auto rs = std::make_unique<db::Recordset>();
    for (const PoljeRek1 &p : poljaRek1()) {
        if (!p.samo2008 || z2008)
            dodajPolje(*rs, p.ime, p.vrsta, p.velikost);
    }
    rs->openFabricated();
    return rs;
}

std::unique_ptr<db::Recordset> novZapisStariRek()
{
    auto rs = std::make_unique<db::Recordset>();
    rs->appendField(QStringLiteral("Tip"), ado::adInteger);
    rs->appendField(QStringLiteral("besedilo"), ado::adVarWChar, 80);
    rs->appendField(QStringLiteral("ziro"), ado::adVarWChar, 40);
    rs->appendField(QStringLiteral("stopnja"), ado::adCurrency);
    rs->appendField(QStringLiteral("znesek1"), ado::adCurrency);
    rs->appendField(QStringLiteral("znesek2"), ado::adCurrency);
    rs->openFabricated();
    return rs;
}

} // namespace returns::rek1
