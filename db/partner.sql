-- Partner database (PARTNER.MDB), shared with the sibling programs of the suite.
-- Plain DDL for SQLite; text columns use the Slovenian collation SL that the program registers.

-- ======================================================================
-- Organisation code lists
-- ======================================================================

-- Post offices; kept by the organisation code lists
CREATE TABLE kraji (
    Posta TEXT(10) COLLATE SL NOT NULL,
    Kraj TEXT(50) COLLATE SL
);
CREATE UNIQUE INDEX kraji__Posta ON kraji (Posta);

-- ======================================================================
-- Business partners and correspondence
-- ======================================================================

-- Business partners (banks, creditors, payees); kept by the business partners
CREATE TABLE partner (
    idepa TEXT(8) COLLATE SL NOT NULL,
    naziv TEXT(60) COLLATE SL,
    naziv1 TEXT(60) COLLATE SL,
    konos1 TEXT(20) COLLATE SL,
    konos2 TEXT(20) COLLATE SL,
    konos3 TEXT(20) COLLATE SL,
    funkcija1 TEXT(20) COLLATE SL,
    funkcija2 TEXT(20) COLLATE SL,
    funkcija3 TEXT(20) COLLATE SL,
    ulica TEXT(30) COLLATE SL,
    posta TEXT(10) COLLATE SL,
    kraj TEXT(30) COLLATE SL,
    ziro TEXT(60) COLLATE SL,
    davst TEXT(25) COLLATE SL,
    telefon1 TEXT(20) COLLATE SL,
    telefon2 TEXT(20) COLLATE SL,
    telefon3 TEXT(20) COLLATE SL,
    fax TEXT(20) COLLATE SL,
    email TEXT(40) COLLATE SL,
    Oznaka TEXT(10) COLLATE SL,
    opis MEMO COLLATE SL,
    Valuta TEXT(3) COLLATE SL,
    skupina TEXT(10) COLLATE SL,
    Drzava TEXT(30) COLLATE SL,
    Zavezanec YESNO,
    Drz TEXT(3) COLLATE SL,
    iracdavcna YESNO,
    www TEXT(100) COLLATE SL,
    OBJEKTI MEMO COLLATE SL,
    ean TEXT(20) COLLATE SL,
    TRK2 TEXT(60) COLLATE SL,
    oddelki MEMO COLLATE SL,
    Sektor TEXT(30) COLLATE SL,
    provizija DOUBLE,
    Intra_DrzavaP TEXT(2) COLLATE SL,
    Intra_drzavaN TEXT(2) COLLATE SL,
    Intra_pogoji TEXT(3) COLLATE SL,
    Intra_lega TEXT(1) COLLATE SL,
    Intra_vrstaposla TEXT(2) COLLATE SL,
    Intra_Prevoz TEXT(1) COLLATE SL,
    nacin TEXT(10) COLLATE SL
);
CREATE UNIQUE INDEX partner__idepa ON partner (idepa);

-- Partner groups and their number counters; kept by the business partners
CREATE TABLE partskup (
    skup TEXT(10) COLLATE SL NOT NULL,
    opis TEXT(50) COLLATE SL,
    Tip TEXT(2) COLLATE SL,
    stevilci TEXT(10) COLLATE SL,
    zadnji TEXT(8) COLLATE SL
);
CREATE UNIQUE INDEX partskup__skup ON partskup (skup);

-- Currency codes; kept by the business partners (read only by this program)
CREATE TABLE valute (
    Sifra TEXT(3) COLLATE SL
);

-- Contract terms of partners, at most one row per partner; kept by the business partners
CREATE TABLE pogodbe (
    IDEPA TEXT(8) COLLATE SL NOT NULL,
    placnik TEXT(8) COLLATE SL,
    naslovnik TEXT(60) COLLATE SL,
    Ulica TEXT(30) COLLATE SL,
    posta TEXT(10) COLLATE SL,
    Kraj TEXT(30) COLLATE SL,
    Pogodba TEXT(30) COLLATE SL,
    datumpog DATETIME,
    zapade DATETIME,
    Narocilo TEXT(30) COLLATE SL,
    klavzula1 LONG,
    klavzula2 DOUBLE,
    rokplacila LONG,
    rabat DOUBLE,
    rabat1 DOUBLE,
    maxrabat DOUBLE,
    poraba TEXT(10) COLLATE SL,
    Klavzula TEXT(10) COLLATE SL,
    Strm TEXT(10) COLLATE SL,
    Referent TEXT(8) COLLATE SL,
    Prevoznik TEXT(50) COLLATE SL
);
CREATE UNIQUE INDEX pogodbe__idepa ON pogodbe (IDEPA);

-- Notes on agreements with partners; kept by the business partners
CREATE TABLE dogovori (
    KLJUC INTEGER PRIMARY KEY AUTOINCREMENT,
    idepa TEXT(8) COLLATE SL,
    datum DATETIME,
    Opis TEXT(50) COLLATE SL,
    Ur DOUBLE,
    Text MEMO COLLATE SL
);
