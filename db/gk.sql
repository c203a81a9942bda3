-- General-ledger database (GK.MDB) of the companion accounting program; this program uses the tables
-- below.
-- Plain DDL for SQLite; text columns use the Slovenian collation SL that the program registers.

-- ======================================================================
-- Payslips and payment orders
-- ======================================================================

-- Register of payment orders; kept by the payment orders
CREATE TABLE virmani (
    KLJUC INTEGER PRIMARY KEY AUTOINCREMENT,
    virman TEXT(2) COLLATE SL,
    datum DATETIME,
    sdk TEXT(10) COLLATE SL,
    Idepa TEXT(8) COLLATE SL,
    Ime1 TEXT(30) COLLATE SL,
    Ime2 TEXT(30) COLLATE SL,
    Ime3 TEXT(30) COLLATE SL,
    ZR TEXT(40) COLLATE SL,
    sif1 TEXT(2) COLLATE SL,
    sif2 TEXT(2) COLLATE SL,
    sif3 TEXT(2) COLLATE SL,
    namen1 TEXT(50) COLLATE SL,
    namen2 TEXT(50) COLLATE SL,
    namen3 TEXT(50) COLLATE SL,
    dob1 TEXT(35) COLLATE SL,
    dob2 TEXT(35) COLLATE SL,
    dob3 TEXT(35) COLLATE SL,
    zrdob TEXT(40) COLLATE SL,
    model1 TEXT(4) COLLATE SL,
    modcifra1 TEXT(30) COLLATE SL,
    model2 TEXT(4) COLLATE SL,
    modcifra2 TEXT(30) COLLATE SL,
    saldo CURRENCY,
    valutacija DATETIME,
    Kodanamena TEXT(4) COLLATE SL
);

-- Who set each output mark of virmani, so that opening the register clears only one's own
CREATE TABLE virmani_izbira (
    KLJUC INTEGER,
    uporabnik TEXT(50) COLLATE SL
);

-- Which run and kind of the preparation each order of virmani came from, and whether a file for the
-- bank took it, so that a run prepared again replaces its set instead of adding a second
CREATE TABLE virmani_priprava (
    KLJUC INTEGER,
    datumo DATETIME,
    vrsta INTEGER,
    datoteka INTEGER
);
-- An order is marked as taken by a file by its key, one at a time
CREATE INDEX virmani_priprava__kljuc ON virmani_priprava (KLJUC);

-- Banks by account prefix; kept by the accounting program, read by the payment orders
CREATE TABLE BANKE (
    TRR TEXT(20) COLLATE SL NOT NULL
);
CREATE UNIQUE INDEX BANKE__TrK ON BANKE (TRR);

-- ======================================================================
-- Bank files and ledger voucher
-- ======================================================================

-- Open bookkeeping period (first row only); kept by the accounting program, read by the ledger posting
CREATE TABLE obdobje (
    Datumod DATETIME,
    Datumdo DATETIME
);

-- Ledger vouchers with their running totals; kept by the accounting program, written by the ledger posting
CREATE TABLE temelj (
    temeljnica TEXT(20) COLLATE SL NOT NULL,
    OPIS TEXT(50) COLLATE SL,
    datum DATETIME,
    debet CURRENCY,
    kredit CURRENCY
);
CREATE UNIQUE INDEX temelj__temelj ON temelj (temeljnica);

-- Posted ledger lines; kept by the accounting program, written by the ledger posting
CREATE TABLE promet (
    konto TEXT(8) COLLATE SL,
    Dur DATETIME,
    datumknj DATETIME,
    opis TEXT(50) COLLATE SL,
    Status TEXT(1) COLLATE SL,
    temeljnica TEXT(20) COLLATE SL,
    strm TEXT(10) COLLATE SL,
    debet CURRENCY,
    Idepa TEXT(8) COLLATE SL,
    stevdok TEXT(20) COLLATE SL,
    tujavaluta TEXT(3) COLLATE SL,
    Tecaj LONG,
    kredit CURRENCY,
    SITkredit CURRENCY,
    SITdebet CURRENCY,
    Izvor TEXT(1) COLLATE SL
);
CREATE INDEX promet__stevdok ON promet (stevdok);
