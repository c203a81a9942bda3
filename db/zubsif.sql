-- Shared code lists (ZUBSIF.MDB), shared with the sibling programs of the suite.
-- Plain DDL for SQLite; text columns use the Slovenian collation SL that the program registers.

-- ======================================================================
-- Start-up, main window and administration
-- ======================================================================

-- Company master data (one row); kept by the company data window
CREATE TABLE maticni (
    Naziv TEXT(50) COLLATE SL,
    Naslov TEXT(50) COLLATE SL,
    posta TEXT(10) COLLATE SL,
    kraj TEXT(30) COLLATE SL,
    direktor TEXT(35) COLLATE SL,
    odgovorni TEXT(35) COLLATE SL,
    telefon TEXT(15) COLLATE SL,
    invalidsko YESNO,
    davcna TEXT(10) COLLATE SL,
    maticna TEXT(13) COLLATE SL,
    enota_app TEXT(15) COLLATE SL,
    dejavnost TEXT(10) COLLATE SL,
    opisdej TEXT(50) COLLATE SL,
    ziro TEXT(255) COLLATE SL,
    organ_priglasitve TEXT(15) COLLATE SL,
    stev_priglasitve TEXT(15) COLLATE SL,
    drugi_podatki MEMO COLLATE SL,
    stmedija TEXT(20) COLLATE SL,
    pottkdis TEXT(255) COLLATE SL,
    EURTECAJ DOUBLE,
    kolpogodba TEXT(50) COLLATE SL,
    Zavezanec YESNO,
    Faktorddv DOUBLE,
    ZastopnikDDV YESNO
);

-- Program users, one row per user and program; kept by the user administration
CREATE TABLE uporabniki (
    uporabnik TEXT(20) COLLATE SL NOT NULL,
    geslo TEXT(128) COLLATE SL,
    nivo TEXT(2) COLLATE SL,
    blagajna LONG,
    tip TEXT(2) COLLATE SL
);
CREATE UNIQUE INDEX uporabniki__uporabnik ON uporabniki (uporabnik, tip);

-- ======================================================================
-- Organisation code lists
-- ======================================================================

-- Job positions; kept by the organisation code lists
CREATE TABLE prodm (
    dm TEXT(10) COLLATE SL NOT NULL,
    opis TEXT(50) COLLATE SL,
    cena DOUBLE
);
CREATE UNIQUE INDEX prodm__DM ON prodm (dm);

-- Cost centres and work orders; kept by the organisation code lists
CREATE TABLE nalogi (
    nalog TEXT(10) COLLATE SL NOT NULL,
    opis TEXT(50) COLLATE SL,
    Faktor DOUBLE,
    Faktor2 DOUBLE,
    Faktor3 DOUBLE,
    Rezija YESNO,
    izpis YESNO,
    procentuspeha DOUBLE,
    izdelek TEXT(15) COLLATE SL,
    -- A row typed into the list is an open centre: the pickers leave out "Z", "N" and a missing status.
    status TEXT(1) COLLATE SL DEFAULT 'O',
    zaprt TEXT(10) COLLATE SL
);
CREATE UNIQUE INDEX nalogi__nalogi ON nalogi (nalog);

-- Chart of accounts, shared with the ledger program; kept by the organisation code lists
CREATE TABLE konti (
    Konto TEXT(8) COLLATE SL NOT NULL,
    Naziv TEXT(40) COLLATE SL,
    Stran TEXT(1) COLLATE SL,
    Saldakonti TEXT(1) COLLATE SL,
    devizni TEXT(1) COLLATE SL,
    strmnalog TEXT(1) COLLATE SL,
    vnosval TEXT(1) COLLATE SL,
    vnosstevrac TEXT(1) COLLATE SL,
    stevdokkljuc TEXT(1) COLLATE SL,
    stevdokveza TEXT(1) COLLATE SL,
    obol TEXT(10) COLLATE SL,
    rez1 TEXT(10) COLLATE SL,
    rez2 TEXT(10) COLLATE SL,
    rez3 TEXT(20) COLLATE SL
);
CREATE UNIQUE INDEX konti__Konti ON konti (Konto);
