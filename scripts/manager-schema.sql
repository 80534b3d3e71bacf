-- The four tables of the tournament manager's database that Zestawak reads and updates.
-- Only the columns Zestawak relies on, with the kinds it expects; the manager's own database
-- may hold more. No character sets are declared on columns: every text column takes the
-- database's default, so one script makes a WIN1250 database or an old charset-NONE one.
-- Plain statements ending in ';', for isql-fb and for the test fixtures alike.

CREATE TABLE TOURNAMENT (
  LTOURNAMENTREF INTEGER NOT NULL PRIMARY KEY,
  SOPIS VARCHAR(200),
  DATA DATE
);

CREATE TABLE ROUND (
  LROUNDREF INTEGER NOT NULL PRIMARY KEY,
  LTOURNAMENTREF INTEGER,
  NLP INTEGER,
  BSYSTEM SMALLINT
);

CREATE TABLE TOUR_PLAYER (
  LTOURPLAYERREF INTEGER NOT NULL PRIMARY KEY,
  LTOURNAMENTREF INTEGER,
  BAKTYWNY SMALLINT,
  NSTARTNR INTEGER,
  DAKTRANK DOUBLE PRECISION,
  DDP DOUBLE PRECISION,
  NMP INTEGER,
  NROZNICAMP INTEGER,
  NGRY INTEGER,
  NSKALPY INTEGER
);

CREATE TABLE GAME (
  LGAMEREF INTEGER NOT NULL PRIMARY KEY,
  LTOURNAMENTREF INTEGER,
  LROUNDREF INTEGER,
  NTABLENR INTEGER,
  LTOURPLAYERREF1 INTEGER,
  LTOURPLAYERREF2 INTEGER,
  NSCOREPLAYER1 INTEGER,
  NSCOREPLAYER2 INTEGER
);
