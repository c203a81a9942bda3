-- Payroll database (RV.MDB) of one company.
-- Plain DDL for SQLite; text columns use the Slovenian collation SL that the program registers.
-- Tables Partner, KONTI and NALOGI are linked: they live in PARTNER.MDB and ZUBSIF.MDB and are
-- reached through the link table rv_links.

-- ======================================================================
-- Start-up, main window and administration
-- ======================================================================

-- Linked tables and the files they live in; kept by the start-up and the schema upgrade
CREATE TABLE rv_links (name TEXT PRIMARY KEY COLLATE SL, target TEXT COLLATE SL);
INSERT INTO rv_links (name, target) VALUES ('Partner', 'PARTNER.MDB');
INSERT INTO rv_links (name, target) VALUES ('KONTI', 'ZUBSIF.MDB');
INSERT INTO rv_links (name, target) VALUES ('NALOGI', 'ZUBSIF.MDB');

-- Usage log: one row per opening of the company; kept by the login and usage log
CREATE TABLE ulog (
    KLJUC INTEGER PRIMARY KEY AUTOINCREMENT,
    uporabnik TEXT(50) COLLATE SL,
    datum_vstopa DATETIME,
    odprta_baza TEXT(255) COLLATE SL,
    datum_izstopa DATETIME
);

-- Currency mark of the data (one row); kept by the company data window and the euro conversion
CREATE TABLE eursit (
    EURSIT TEXT(3) COLLATE SL,
    datum DATETIME,
    Tecaj DOUBLE
);

-- ======================================================================
-- Organisation code lists
-- ======================================================================

-- Municipalities; kept by the organisation code lists
CREATE TABLE obcine (
    sifra TEXT(5) COLLATE SL NOT NULL,
    Ime_obcine TEXT(50) COLLATE SL
);
CREATE UNIQUE INDEX obcine__obcine ON obcine (sifra);

-- Countries; kept by the organisation code lists
CREATE TABLE drzave (
    sifra TEXT(3) COLLATE SL NOT NULL,
    ime_drzave TEXT(50) COLLATE SL
);
CREATE UNIQUE INDEX drzave__drzave ON drzave (sifra);

-- Work units and their monthly hour funds; kept by the organisation code lists
CREATE TABLE enote (
    sifra TEXT(2) COLLATE SL NOT NULL,
    Naziv TEXT(50) COLLATE SL,
    fond_ur DOUBLE,
    fond_urpm DOUBLE
);
CREATE UNIQUE INDEX enote__enote ON enote (sifra);

-- Account settings of the journal voucher, one row per line code; kept by the organisation code lists
CREATE TABLE deftem (
    sifra TEXT(2) COLLATE SL NOT NULL,
    opis TEXT(30) COLLATE SL,
    vbreme TEXT(8) COLLATE SL,
    vbremepostrm YESNO,
    vdobro TEXT(8) COLLATE SL,
    vdobropostrm YESNO,
    oznaka TEXT(10) COLLATE SL
);
CREATE UNIQUE INDEX deftem__deftem ON deftem (sifra);

-- ======================================================================
-- Pay-item code lists
-- ======================================================================

-- Pay types, whose letter codes steer the valuation of a pay line; kept by the pay-item code lists
CREATE TABLE vp (
    sifra TEXT(2) COLLATE SL NOT NULL,
    Naziv TEXT(50) COLLATE SL,
    ure_proc TEXT(1) COLLATE SL,
    procent DOUBLE,
    sk_za_doh TEXT(2) COLLATE SL,
    sk_osnove TEXT(2) COLLATE SL,
    sk_prisp TEXT(2) COLLATE SL,
    tip TEXT(1) COLLATE SL,
    prehrana YESNO,
    prevoz YESNO,
    dopust YESNO,
    bon TEXT(1) COLLATE SL,
    pretmes TEXT(1) COLLATE SL,
    m4 TEXT(1) COLLATE SL,
    tock DOUBLE,
    osnova YESNO,
    urne TEXT(1) COLLATE SL,
    aoprek TEXT(5) COLLATE SL,
    aopsp TEXT(5) COLLATE SL
);
CREATE UNIQUE INDEX vp__vp ON vp (sifra);

-- Base groups for percentage pay: one row per group and member pay type; kept by the pay-item code lists
CREATE TABLE sk_osnov (
    sifra TEXT(2) COLLATE SL NOT NULL,
    vp TEXT(2) COLLATE SL NOT NULL,
    tip TEXT(1) COLLATE SL
);
CREATE UNIQUE INDEX sk_osnov__sk_osnov ON sk_osnov (sifra, vp);

-- Seniority scale by whole years; kept by the pay-item code lists
CREATE TABLE lestvica (
    let LONG NOT NULL,
    min_delo DOUBLE,
    stalnost DOUBLE
);
CREATE UNIQUE INDEX lestvica__lestvica ON lestvica (let);

-- Tariff classes; kept by the pay-item code lists
CREATE TABLE razredi (
    razred TEXT(6) COLLATE SL NOT NULL,
    opis TEXT(50) COLLATE SL,
    faktor DOUBLE,
    vrednost CURRENCY
);
CREATE UNIQUE INDEX razredi__razredi ON razredi (razred);

-- Supplements (meals, travel and the like); kept by the pay-item code lists
CREATE TABLE dodatki (
    sifra TEXT(2) COLLATE SL NOT NULL,
    Naziv TEXT(50) COLLATE SL,
    na_dan CURRENCY,
    izracun TEXT(1) COLLATE SL
);
CREATE UNIQUE INDEX dodatki__dodatki ON dodatki (sifra);

-- Deduction kinds; kept by the pay-item code lists
CREATE TABLE odteg (
    sifra TEXT(2) COLLATE SL NOT NULL,
    Naziv TEXT(50) COLLATE SL,
    tip TEXT(1) COLLATE SL,
    olajsava TEXT(1) COLLATE SL
);
CREATE UNIQUE INDEX odteg__odteg ON odteg (sifra);

-- Commuting routes; kept by the pay-item code lists
CREATE TABLE relacije (
    relacija TEXT(4) COLLATE SL NOT NULL,
    opis TEXT(50) COLLATE SL,
    znesekmes CURRENCY,
    znesekdan CURRENCY,
    km DOUBLE
);
CREATE UNIQUE INDEX relacije__relacije ON relacije (relacija);

-- ======================================================================
-- Tax and contribution code lists
-- ======================================================================

-- Contributions and taxes; kept by the tax and contribution code lists
CREATE TABLE prisp (
    sifra TEXT(2) COLLATE SL NOT NULL,
    Naziv TEXT(50) COLLATE SL,
    ziro TEXT(50) COLLATE SL,
    procent DOUBLE,
    tip TEXT(1) COLLATE SL,
    ben TEXT(1) COLLATE SL,
    model TEXT(2) COLLATE SL,
    sklic TEXT(25) COLLATE SL
);
CREATE UNIQUE INDEX prisp__prisp ON prisp (sifra);

-- Contribution groups: one row per group and member contribution; kept by the tax and contribution code lists
CREATE TABLE sk_prisp (
    sifra TEXT(2) COLLATE SL NOT NULL,
    sifra_p TEXT(2) COLLATE SL NOT NULL,
    placan TEXT(1) COLLATE SL
);
CREATE UNIQUE INDEX sk_prisp__sk_prisp ON sk_prisp (sifra, sifra_p);

-- Contributions and taxes of contract payments per income kind; kept by the tax and contribution code lists
CREATE TABLE prisprek (
    sd TEXT(2) COLLATE SL NOT NULL,
    sifra TEXT(2) COLLATE SL NOT NULL,
    Naziv TEXT(30) COLLATE SL,
    aop TEXT(5) COLLATE SL,
    aop1 TEXT(5) COLLATE SL,
    ziro TEXT(20) COLLATE SL,
    procent DOUBLE,
    model TEXT(2) COLLATE SL,
    sklic TEXT(25) COLLATE SL,
    tip TEXT(1) COLLATE SL,
    zirosp TEXT(20) COLLATE SL
);
CREATE UNIQUE INDEX prisprek__prisprek ON prisprek (sd, sifra);

-- Income-tax groups; kept by the tax and contribution code lists
CREATE TABLE doh (
    sifra TEXT(2) COLLATE SL NOT NULL,
    Naziv TEXT(50) COLLATE SL,
    sifraobr TEXT(4) COLLATE SL,
    REK TEXT(4) COLLATE SL
);
CREATE UNIQUE INDEX doh__doh ON doh (sifra);

-- Income-tax scale; kept by the tax and contribution code lists
CREATE TABLE davek (
    zg_meja CURRENCY NOT NULL,
    procent DOUBLE
);
CREATE UNIQUE INDEX davek__davek ON davek (zg_meja);

-- Payroll-tax scale; kept by the tax and contribution code lists
CREATE TABLE davekna (
    zg_meja CURRENCY NOT NULL,
    procent DOUBLE
);
CREATE UNIQUE INDEX davekna__davekna ON davekna (zg_meja);

-- Tax reliefs; kept by the tax and contribution code lists
CREATE TABLE olajsave (
    sifra TEXT(2) COLLATE SL NOT NULL,
    opis TEXT(50) COLLATE SL,
    tip TEXT(1) COLLATE SL,
    znesek CURRENCY,
    procent DOUBLE
);
CREATE UNIQUE INDEX olajsave__olajsave ON olajsave (sifra);

-- Tax offices; kept by the tax and contribution code lists
CREATE TABLE davcne (
    sifra TEXT(6) COLLATE SL NOT NULL,
    Naziv TEXT(50) COLLATE SL
);
CREATE UNIQUE INDEX davcne__davcne ON davcne (sifra);

-- ======================================================================
-- Employee records
-- ======================================================================

-- Employees with their personnel, pay, tax and pension data; kept by the employee records
CREATE TABLE sifzaposleni (
    oznaka TEXT(6) COLLATE SL NOT NULL,
    Ident INTEGER PRIMARY KEY AUTOINCREMENT,
    priimek TEXT(30) COLLATE SL,
    ime TEXT(30) COLLATE SL,
    emso TEXT(13) COLLATE SL,
    davcna TEXT(8) COLLATE SL,
    davcna_upravao TEXT(1) COLLATE SL,
    razmerje TEXT(1) COLLATE SL,
    aktiven YESNO,
    nerezident YESNO,
    spol TEXT(1) COLLATE SL,
    rojstni_datum DATETIME,
    rojstni_kraj TEXT(50) COLLATE SL,
    drzava_rojstva TEXT(3) COLLATE SL,
    regstev TEXT(15) COLLATE SL,
    drzavljanstvo TEXT(30) COLLATE SL,
    ulica TEXT(30) COLLATE SL,
    posta TEXT(10) COLLATE SL,
    kraj TEXT(30) COLLATE SL,
    obcina TEXT(5) COLLATE SL,
    drzava TEXT(3) COLLATE SL,
    telefon TEXT(15) COLLATE SL,
    relacija TEXT(4) COLLATE SL,
    zulica TEXT(30) COLLATE SL,
    zposta TEXT(10) COLLATE SL,
    zkraj TEXT(30) COLLATE SL,
    zobcina TEXT(5) COLLATE SL,
    zdrzava TEXT(3) COLLATE SL,
    prihod DATETIME,
    odhod DATETIME,
    ddizven_podjetja_let LONG,
    ddizven_podjetja_mes LONG,
    ddizven_podjetja_dni LONG,
    strm TEXT(10) COLLATE SL,
    usposobljenost TEXT(2) COLLATE SL,
    del_mesto TEXT(50) COLLATE SL,
    dm TEXT(10) COLLATE SL,
    izobrazba TEXT(10) COLLATE SL,
    izobrazbao TEXT(50) COLLATE SL,
    stopnjastrokovneusposobljenosti TEXT(50) COLLATE SL,
    poklicnaziv TEXT(50) COLLATE SL,
    datumpogodbe DATETIME,
    vrstapogodbe TEXT(50) COLLATE SL,
    delovnorazmerje TEXT(1) COLLATE SL,
    razlogzadolocencas TEXT(50) COLLATE SL,
    urtedensko DOUBLE,
    razporeditevdelcasa TEXT(50) COLLATE SL,
    krajdela TEXT(50) COLLATE SL,
    detasiran YESNO,
    konkurencnaklavzula YESNO,
    vzrok_odhoda TEXT(50) COLLATE SL,
    nacinprenehanja TEXT(50) COLLATE SL,
    opombe TEXT(50) COLLATE SL,
    razred TEXT(6) COLLATE SL,
    brutoura CURRENCY,
    brutolani CURRENCY,
    pokzneskep DOUBLE,
    pog TEXT(1) COLLATE SL,
    izravnava TEXT(1) COLLATE SL,
    skupina_prisotnost TEXT(3) COLLATE SL,
    dopust DOUBLE,
    letnidopust DOUBLE,
    lanskidopust DOUBLE,
    ben YESNO,
    prispevekben TEXT(2) COLLATE SL,
    oznakaaop TEXT(10) COLLATE SL,
    letoosnove TEXT(4) COLLATE SL,
    olajsava CURRENCY,
    banka TEXT(8) COLLATE SL,
    bankanak TEXT(8) COLLATE SL,
    tek_racun TEXT(25) COLLATE SL,
    davcna_upravai TEXT(6) COLLATE SL,
    solajsava TEXT(2) COLLATE SL,
    oolajsava TEXT(2) COLLATE SL,
    polajsava TEXT(2) COLLATE SL,
    drugidelodajalec YESNO,
    stopnjadohodnine DOUBLE,
    mednarodnaodlocba TEXT(50) COLLATE SL,
    datumodlocbe DATETIME,
    drugapogodba TEXT(50) COLLATE SL,
    ht TEXT(1) COLLATE SL,
    invalid DOUBLE,
    jeinvalid YESNO,
    stopnjainvalidnosti DOUBLE,
    opisinvalidnosti TEXT(50) COLLATE SL,
    jeupokojen YESNO,
    dopolnilnodelo YESNO,
    ddelodajalecime TEXT(50) COLLATE SL,
    ddelodajalecmaticna TEXT(30) COLLATE SL,
    ddelodajaleculica TEXT(30) COLLATE SL,
    ddelodajalecposta TEXT(10) COLLATE SL,
    ddelodajaleckraj TEXT(30) COLLATE SL,
    vrstadeldovoljenja TEXT(50) COLLATE SL,
    stevilkadeldovoljenja TEXT(50) COLLATE SL,
    organizdajedeldovoljenja TEXT(50) COLLATE SL,
    datumizdajedeldovoljenja DATETIME,
    datumiztekadeldovoljenja DATETIME,
    pokzavarovan TEXT(1) COLLATE SL,
    pokznesekd CURRENCY,
    pokznesekp CURRENCY,
    pokzneseks CURRENCY,
    pokprocentd DOUBLE,
    pokprocentp DOUBLE,
    pokpogodba TEXT(30) COLLATE SL,
    pokracun TEXT(25) COLLATE SL,
    pokdatumzac DATETIME,
    pokdatumkon DATETIME,
    vneseluporabnik TEXT(50) COLLATE SL,
    datum_vnosa DATETIME,
    uporabnik TEXT(50) COLLATE SL,
    datum_spremembe DATETIME
);
CREATE UNIQUE INDEX sifzaposleni__oznaka ON sifzaposleni (oznaka);

-- ======================================================================
-- Per-employee records
-- ======================================================================

-- Deductions of employees with their instalments; kept by the per-employee records
CREATE TABLE odtegdel (
    KLJUC INTEGER PRIMARY KEY AUTOINCREMENT,
    DELAVEC TEXT(8) COLLATE SL,
    sifra TEXT(2) COLLATE SL,
    prejemnik TEXT(8) COLLATE SL,
    STEVILKA TEXT(25) COLLATE SL,
    znesek CURRENCY,
    procent DOUBLE,
    osnova CURRENCY,
    placano CURRENCY,
    obrokov LONG,
    pobrokov LONG,
    aktiven TEXT(1) COLLATE SL,
    vneseluporabnik TEXT(50) COLLATE SL,
    datum_vnosa DATETIME,
    uporabnik TEXT(50) COLLATE SL,
    datum_spremembe DATETIME
);
CREATE UNIQUE INDEX odtegdel__kljuc ON odtegdel (KLJUC);
CREATE INDEX odtegdel__odtegdel ON odtegdel (DELAVEC, sifra, prejemnik, STEVILKA);

-- Percentages and points of employees per pay type; kept by the per-employee records
CREATE TABLE delproc (
    KLJUC INTEGER PRIMARY KEY AUTOINCREMENT,
    DELAVEC TEXT(8) COLLATE SL,
    vp TEXT(2) COLLATE SL,
    procent DOUBLE,
    tock DOUBLE,
    uporabnik TEXT(50) COLLATE SL,
    datum_spremembe DATETIME
);
CREATE UNIQUE INDEX delproc__delproc ON delproc (DELAVEC, vp);

-- Shares of employees over cost centres; kept by the per-employee records
CREATE TABLE strmdel (
    delavec TEXT(8) COLLATE SL,
    strm TEXT(10) COLLATE SL,
    procent CURRENCY,
    datumo DATETIME,
    CELBRUTO CURRENCY,
    CELPRISIZ CURRENCY,
    CELDOH CURRENCY,
    CELPRISNA CURRENCY,
    CELDAVEK CURRENCY,
    CELDODATKI CURRENCY,
    BRUTO CURRENCY,
    PRISIZ CURRENCY,
    DOH CURRENCY,
    PRISNA CURRENCY,
    DAVEK CURRENCY,
    DODATKI CURRENCY
);

-- Dependent family members of employees; kept by the per-employee records
CREATE TABLE vzdrzevani (
    delavec TEXT(8) COLLATE SL,
    Zap LONG,
    Davcna TEXT(20) COLLATE SL,
    Ime TEXT(20) COLLATE SL,
    Priimek TEXT(20) COLLATE SL,
    odmesca LONG,
    domesca LONG,
    Oznaka TEXT(20) COLLATE SL,
    Datumr DATETIME,
    Emso TEXT(13) COLLATE SL,
    spol TEXT(1) COLLATE SL,
    opombe TEXT(50) COLLATE SL,
    vneseluporabnik TEXT(50) COLLATE SL,
    datum_vnosa DATETIME,
    uporabnik TEXT(50) COLLATE SL,
    datum_spremembe DATETIME
);

-- Other labour costs paid to employees; kept by the per-employee records
CREATE TABLE drugistroski (
    delavec TEXT(8) COLLATE SL,
    datumo DATETIME,
    opis TEXT(30) COLLATE SL,
    datumi DATETIME,
    brutoznesek CURRENCY,
    netoznesek CURRENCY,
    uporabnik TEXT(50) COLLATE SL,
    datum_spremembe DATETIME
);

-- Posted pay lines spread over cost centres (columns of prometvp); kept by the per-employee records
CREATE TABLE strmprometvp (
    KLJUC INTEGER PRIMARY KEY AUTOINCREMENT,
    delavec TEXT(8) COLLATE SL,
    datumo DATETIME,
    vp TEXT(2) COLLATE SL,
    ur CURRENCY,
    dni DOUBLE,
    procent CURRENCY,
    vrednost CURRENCY,
    osnova CURRENCY,
    neizplacano CURRENCY,
    urna CURRENCY,
    vnesenaurna CURRENCY,
    tock CURRENCY,
    vredtock CURRENCY,
    nalog TEXT(10) COLLATE SL,
    status TEXT(1) COLLATE SL,
    tipobracuna TEXT(1) COLLATE SL,
    sk_prisp TEXT(2) COLLATE SL,
    sk_za_doh TEXT(2) COLLATE SL,
    vneseluporabnik TEXT(50) COLLATE SL,
    datum_vnosa DATETIME,
    uporabnik TEXT(50) COLLATE SL,
    datum_spremembe DATETIME
);

-- Posted supplement lines spread over cost centres (columns of prometd); kept by the per-employee records
CREATE TABLE strmprometd (
    KLJUC INTEGER PRIMARY KEY AUTOINCREMENT,
    delavec TEXT(8) COLLATE SL,
    datumo DATETIME,
    sifra TEXT(2) COLLATE SL,
    stdni DOUBLE,
    nadan CURRENCY,
    vrednost CURRENCY,
    nalog TEXT(10) COLLATE SL,
    status TEXT(1) COLLATE SL,
    tipobracuna TEXT(1) COLLATE SL,
    vneseluporabnik TEXT(50) COLLATE SL,
    datum_vnosa DATETIME,
    uporabnik TEXT(50) COLLATE SL,
    datum_spremembe DATETIME
);

-- Contribution and tax rows spread over cost centres (columns of prometp); kept by the per-employee records
CREATE TABLE strmprometp (
    KLJUC INTEGER PRIMARY KEY AUTOINCREMENT,
    delavec TEXT(8) COLLATE SL,
    datumo DATETIME,
    sifra TEXT(2) COLLATE SL,
    tip TEXT(1) COLLATE SL,
    status TEXT(1) COLLATE SL,
    tipobracuna TEXT(1) COLLATE SL,
    osnova CURRENCY,
    vrednost CURRENCY,
    neplacano CURRENCY,
    procent DOUBLE,
    olajsava CURRENCY,
    ben TEXT(1) COLLATE SL,
    sk_za_doh TEXT(2) COLLATE SL,
    sk_prisp TEXT(2) COLLATE SL,
    nalog TEXT(10) COLLATE SL,
    obcina TEXT(5) COLLATE SL,
    uporabnik TEXT(50) COLLATE SL,
    datum_spremembe DATETIME
);

-- Posted deductions spread over cost centres (columns of prometo); kept by the per-employee records
CREATE TABLE strmprometo (
    KLJUC INTEGER PRIMARY KEY AUTOINCREMENT,
    delavec TEXT(8) COLLATE SL,
    datumo DATETIME,
    status TEXT(1) COLLATE SL,
    tipobracuna TEXT(1) COLLATE SL,
    vrednost CURRENCY,
    sifra TEXT(2) COLLATE SL,
    prejemnik TEXT(8) COLLATE SL,
    STEVILKA TEXT(25) COLLATE SL,
    nalog TEXT(10) COLLATE SL,
    kljucodteg LONG
);

-- ======================================================================
-- Payroll data entry
-- ======================================================================

-- Pay lines: hours and amounts per employee, run and pay type; kept by the payroll data entry
CREATE TABLE prometvp (
    kljuc INTEGER PRIMARY KEY AUTOINCREMENT,
    delavec TEXT(8) COLLATE SL,
    datumo DATETIME,
    vp TEXT(2) COLLATE SL,
    ur CURRENCY,
    dni DOUBLE,
    procent CURRENCY,
    vrednost CURRENCY,
    osnova CURRENCY,
    neizplacano CURRENCY,
    urna CURRENCY,
    vnesenaurna CURRENCY,
    tock CURRENCY,
    vredtock CURRENCY,
    nalog TEXT(10) COLLATE SL,
    status TEXT(1) COLLATE SL,
    tipobracuna TEXT(1) COLLATE SL,
    sk_prisp TEXT(2) COLLATE SL,
    sk_za_doh TEXT(2) COLLATE SL,
    vneseluporabnik TEXT(50) COLLATE SL,
    datum_vnosa DATETIME,
    uporabnik TEXT(50) COLLATE SL,
    datum_spremembe DATETIME
);
CREATE INDEX prometvp__prometv1 ON prometvp (delavec, datumo, vp);

-- Supplement lines per employee, run and supplement kind; kept by the payroll data entry
CREATE TABLE prometd (
    delavec TEXT(8) COLLATE SL,
    datumo DATETIME,
    sifra TEXT(2) COLLATE SL,
    stdni DOUBLE,
    nadan CURRENCY,
    vrednost CURRENCY,
    nalog TEXT(10) COLLATE SL,
    status TEXT(1) COLLATE SL,
    tipobracuna TEXT(1) COLLATE SL,
    vneseluporabnik TEXT(50) COLLATE SL,
    datum_vnosa DATETIME,
    uporabnik TEXT(50) COLLATE SL,
    datum_spremembe DATETIME
);
-- The calculation finds an employee's rows of a run by these.
CREATE INDEX prometd__prometd1 ON prometd (delavec, datumo);

-- Attendance rows per employee and day; kept by the attendance-recording program, read by the payroll data entry
CREATE TABLE evdure (
    datum DATETIME,
    delavec TEXT(8) COLLATE SL,
    vp01 DOUBLE,
    vp02 DOUBLE,
    vp03 DOUBLE,
    vp04 DOUBLE,
    vp05 DOUBLE,
    vp06 DOUBLE,
    vp07 DOUBLE,
    vp08 DOUBLE,
    vp09 DOUBLE,
    vp10 DOUBLE,
    vp11 DOUBLE,
    vp12 DOUBLE,
    vp13 DOUBLE,
    vp14 DOUBLE,
    vp15 DOUBLE,
    D01 YESNO,
    D02 YESNO,
    D03 DOUBLE,
    D04 YESNO,
    D05 YESNO,
    D06 YESNO,
    D07 YESNO,
    D08 YESNO,
    strm TEXT(10) COLLATE SL
);

-- Attendance columns mapped to pay types and supplement kinds; kept by the attendance-recording program,
-- read by the payroll data entry
CREATE TABLE evdvrsteur (
    sifra TEXT(10) COLLATE SL NOT NULL,  -- name of the attendance column: VP01 ... VP15, D02 ... D08
    vp TEXT(2) COLLATE SL,
    oznaka TEXT(2) COLLATE SL
);
CREATE UNIQUE INDEX evdvrsteur__primarykey ON evdvrsteur (sifra);

-- Attendance data of an outside attendance program; only its employee number is used here, by the
-- renumbering of the employee records
CREATE TABLE prisotnost (
    oznaka TEXT(8) COLLATE SL
);

-- ======================================================================
-- Payroll calculation
-- ======================================================================

-- Payroll runs, one row per run date; kept by the payroll calculation
CREATE TABLE datumobr (
    datumo DATETIME NOT NULL,
    TIP TEXT(1) COLLATE SL,
    tocka CURRENCY,
    predobracun DATETIME,
    datumi DATETIME,
    datump DATETIME,
    opis TEXT(50) COLLATE SL,
    mp CURRENCY,
    pppm DOUBLE,
    vpmbod TEXT(2) COLLATE SL,
    nacindoh TEXT(1) COLLATE SL,
    odtegljaji TEXT(1) COLLATE SL,  -- "D": the calculation posts the deductions, "N": it does not
    indeksref DOUBLE,  -- index of the run for refunded pay types; pokzneskep of an employee above 0 replaces it
    status TEXT(1) COLLATE SL,  -- "O" once the run has been calculated
    uporabnik TEXT(50) COLLATE SL,  -- who calculated the run last
    datum_spremembe DATETIME  -- when the run was calculated last
);
CREATE UNIQUE INDEX datumobr__datumobr ON datumobr (datumo);

-- Contribution and tax rows of the runs ("99" is the income-tax advance); kept by the payroll calculation
CREATE TABLE prometp (
    delavec TEXT(8) COLLATE SL,
    datumo DATETIME,
    sifra TEXT(2) COLLATE SL,
    tip TEXT(1) COLLATE SL,
    status TEXT(1) COLLATE SL,
    tipobracuna TEXT(1) COLLATE SL,
    osnova CURRENCY,
    vrednost CURRENCY,
    neplacano CURRENCY,
    procent DOUBLE,
    olajsava CURRENCY,
    ben TEXT(1) COLLATE SL,
    sk_za_doh TEXT(2) COLLATE SL,
    sk_prisp TEXT(2) COLLATE SL,
    nalog TEXT(10) COLLATE SL,
    obcina TEXT(5) COLLATE SL,
    uporabnik TEXT(50) COLLATE SL,
    datum_spremembe DATETIME
);
-- The calculation finds an employee's rows of a run by these.
CREATE INDEX prometp__prometp1 ON prometp (delavec, datumo);

-- Deductions posted by the runs; kept by the payroll calculation
CREATE TABLE prometo (
    KLJUC INTEGER PRIMARY KEY AUTOINCREMENT,
    delavec TEXT(8) COLLATE SL,
    datumo DATETIME,
    status TEXT(1) COLLATE SL,
    tipobracuna TEXT(1) COLLATE SL,  -- kind of the calculating run, as on the other result rows
    vrednost CURRENCY,
    sifra TEXT(2) COLLATE SL,
    prejemnik TEXT(8) COLLATE SL,
    STEVILKA TEXT(25) COLLATE SL,
    nalog TEXT(10) COLLATE SL,
    kljucodteg LONG  -- KLJUC of the odtegdel row the posting came from
);
-- The calculation finds an employee's rows of a run by these.
CREATE INDEX prometo__prometo1 ON prometo (delavec, datumo);

-- Supplementary pension premiums per employee, run date and payer; kept by the payroll calculation
CREATE TABLE odpp (
    delavec TEXT(8) COLLATE SL,
    datum DATETIME,
    znesek CURRENCY,
    placnik TEXT(1) COLLATE SL,
    nalog TEXT(10) COLLATE SL,
    b1 CURRENCY,
    b2 CURRENCY,
    r1 CURRENCY,
    r2 CURRENCY,
    uporabnik TEXT(50) COLLATE SL,
    datum_spremembe DATETIME
);
-- The calculation finds an employee's rows of a run by these.
CREATE INDEX odpp__odpp1 ON odpp (delavec, datum);

-- ======================================================================
-- Contract payments, payroll tax and self-employed return
-- ======================================================================

-- Payments under contracts; kept by the contract payments
CREATE TABLE rek2 (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    delavec TEXT(8) COLLATE SL,
    sd TEXT(2) COLLATE SL,
    vrstaizplacila TEXT(50) COLLATE SL,
    datumo DATETIME,
    datumi DATETIME,
    znesek CURRENCY,
    olajsava CURRENCY,
    osnova CURRENCY,
    prejemek2 CURRENCY,
    normirani CURRENCY,
    neto CURRENCY,
    skzadoh TEXT(2) COLLATE SL,
    opis TEXT(50) COLLATE SL,
    uporabnik TEXT(50) COLLATE SL,
    datum_spremembe DATETIME
);

-- Contributions and taxes calculated for each contract payment; kept by the contract payments
CREATE TABLE rek2promet (
    idrek2 LONG,
    delavec TEXT(8) COLLATE SL,
    sd TEXT(2) COLLATE SL,
    datumo DATETIME,
    tip TEXT(1) COLLATE SL,
    sifra TEXT(2) COLLATE SL,
    stopnja CURRENCY,
    znesek CURRENCY,
    uporabnik TEXT(50) COLLATE SL,
    datum_spremembe DATETIME
);

-- ======================================================================
-- Annual income-tax data
-- ======================================================================

-- Annual income data per person, income code and run date; kept by the annual income-tax data
CREATE TABLE dohodnina (
    DELAVEC TEXT(8) COLLATE SL,
    VD TEXT(4) COLLATE SL,
    datumo DATETIME,
    datump DATETIME,
    datumoddo TEXT(16) COLLATE SL,
    opis TEXT(50) COLLATE SL,
    znesek CURRENCY,
    norm CURRENCY,
    prisp CURRENCY,
    doh CURRENCY,
    sam CURRENCY,
    rezident TEXT(1) COLLATE SL,
    davcna TEXT(8) COLLATE SL,
    ime TEXT(20) COLLATE SL,
    priimek TEXT(20) COLLATE SL,
    uporabnik TEXT(50) COLLATE SL,
    datum_spremembe DATETIME
);
CREATE INDEX dohodnina__DELAVEC ON dohodnina (DELAVEC, VD, datumo);

-- ======================================================================
-- Supplementary pension and M-4
-- ======================================================================

-- Common supplementary pension-insurance data by code; kept by the supplementary pension data
CREATE TABLE odpk (
    sifra TEXT(2) COLLATE SL NOT NULL,
    opis TEXT(50) COLLATE SL,
    vrednost CURRENCY,
    opisnipodatek TEXT(50) COLLATE SL,
    datum DATETIME
);
CREATE UNIQUE INDEX odpk__odpk ON odpk (sifra);

-- M-4 data per insured person and year for the pension institute; kept by the M-4 data
CREATE TABLE m4 (
    LETO LONG,
    tipvrstice TEXT(1) COLLATE SL,
    Zap LONG,
    regstev TEXT(15) COLLATE SL,
    oznaka TEXT(8) COLLATE SL,
    priimek TEXT(30) COLLATE SL,
    ime TEXT(30) COLLATE SL,
    emso TEXT(13) COLLATE SL,
    tedenskiskladur DOUBLE,
    letniskladur DOUBLE,
    obdobjeod DATETIME,
    obdobjedo DATETIME,
    sturrednodelo CURRENCY,
    stNadur CURRENCY,
    znesekplacaosnova CURRENCY,
    znesekprispevek CURRENCY,
    sturnadomestilo1 CURRENCY,
    letonadomestilo1 LONG,
    sturnadomestilo2 CURRENCY,
    letonadomestilo2 LONG,
    DPobdobjeod DATETIME,
    dpobdobjedo DATETIME,
    trajanjedobe DOUBLE,
    SIFRADOBE TEXT(10) COLLATE SL,
    znesekprispevkapovecanje CURRENCY,
    NPobdobjeod DATETIME,
    NPObdobjedo DATETIME,
    sturrednodeloneplacani CURRENCY,
    sturnadomestilaneplacani CURRENCY
);
