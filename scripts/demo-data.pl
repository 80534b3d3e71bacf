#!/usr/bin/perl
# The demo's tournament data as SQL statements (UTF-8) on standard output: an older tournament,
# finished, and the current one with four rounds played and the fifth pre-seeded as the
# manager program leaves it (top-down pairs, no results, the bye already credited).
use strict;
use warnings;

my $BYE_BIG_POINTS = 0.5;
my $BYE_SMALL_POINTS = 300;

# A fixed generator, so that every demo holds the same games.
my $state = 20261219;
sub random_below {
    my ($n) = @_;
    use integer;
    $state = ($state * 1103515245 + 12345) % 2147483648;
    return ($state / 65536) % $n;
}

# First name, surname, ranking; start numbers follow this order.
my @people = (
    ['Agnieszka', 'Wróblewska', 158.25], ['Tomasz', 'Kędzierski', 155.5],
    ['Małgorzata', 'Żurawska', 151.75], ['Paweł', 'Grabowski', 149],
    ['Katarzyna', 'Błaszczyk', 146.5], ['Michał', 'Sołtysiak', 144.25],
    ['Joanna', 'Pietrzak', 142], ['Łukasz', 'Chmielewski', 140.75],
    ['Dorota', 'Ślusarczyk', 138.5], ['Grzegorz', 'Wójcik', 136],
    ['Ewa', 'Kaczmarczyk', 134.25], ['Jacek', 'Nowicki', 132],
    ['Anna', 'Dąbrowska', 130.5], ['Krzysztof', 'Żelazny', 128.75],
    ['Beata', 'Michalska', 126], ['Wojciech', 'Ściborski', 124.5],
    ['Iwona', 'Jabłońska', 122], ['Marek', 'Głowacki', 119.75],
    ['Zofia', 'Kołodziej', 117.5], ['Rafał', 'Ostrowski', 114],
    ['Halina', 'Szczęsna', 111.25], ['Bartosz', 'Łęcki', 108],
    ['Urszula', 'Górecka', 104.5],
);

my $next_game_ref = 1;
my $next_round_ref = 1;

sub sql_text {
    my ($text) = @_;
    $text =~ s/'/''/g;
    return "'$text'";
}

sub standings {
    my (@players) = @_;
    return sort {
        $b->{ddp} <=> $a->{ddp} or $b->{nmp} <=> $a->{nmp} or $b->{rank} <=> $a->{rank}
            or $a->{startnr} <=> $b->{startnr}
    } @players;
}

# Pairs the players in the given order top-down, each with the next one not met before.
sub pair_without_rematches {
    my (@order) = @_;
    return [] unless @order;
    my ($first, @rest) = @order;
    for my $i (0 .. $#rest) {
        my $opponent = $rest[$i];
        next if $first->{met}{$opponent->{ref}};
        my @others = @rest[grep { $_ != $i } 0 .. $#rest];
        my $pairs = pair_without_rematches(@others);
        return [[$first, $opponent], @$pairs] if defined $pairs;
    }
    return undef;
}

sub insert_round {
    my ($tournament, $nlp) = @_;
    my $ref = $next_round_ref++;
    print "INSERT INTO ROUND (LROUNDREF, LTOURNAMENTREF, NLP, BSYSTEM) VALUES ($ref, $tournament, $nlp, 0);\n";
    return $ref;
}

sub insert_game {
    my ($tournament, $round, $table, $p1, $p2, $score1, $score2) = @_;
    my $ref = $next_game_ref++;
    print "INSERT INTO GAME (LGAMEREF, LTOURNAMENTREF, LROUNDREF, NTABLENR, LTOURPLAYERREF1,"
        . " LTOURPLAYERREF2, NSCOREPLAYER1, NSCOREPLAYER2) VALUES ($ref, $tournament, $round,"
        . " $table, $p1, $p2, $score1, $score2);\n";
}

sub credit_bye {
    my ($player) = @_;
    $player->{ddp} += $BYE_BIG_POINTS;
    $player->{nmp} += $BYE_SMALL_POINTS;
    $player->{diff} += $BYE_SMALL_POINTS;
    $player->{byes}++;
}

sub score_of {
    my ($player) = @_;
    return int(330 + ($player->{rank} - 130) * 1.5 + random_below(170) - 70);
}

# The lowest-placed player who has not sat out yet.
sub choose_bye {
    my (@order) = @_;
    for my $player (reverse @order) {
        return $player if $player->{byes} == 0;
    }
    return $order[-1];
}

sub play_round {
    my ($tournament, $nlp, @players) = @_;
    my $round = insert_round($tournament, $nlp);
    my @order = $nlp == 1 ? sort { $b->{rank} <=> $a->{rank} } @players : standings(@players);
    my $bye;
    if (@order % 2) {
        $bye = choose_bye(@order);
        @order = grep { $_ != $bye } @order;
    }
    my $pairs;
    if ($nlp == 1) {
        my $half = @order / 2;
        $pairs = [map { [$order[$_], $order[$_ + $half]] } 0 .. $half - 1];
    } else {
        $pairs = pair_without_rematches(@order) or die "no pairing for round $nlp\n";
    }
    my $table = 0;
    for my $pair (@$pairs) {
        ++$table;
        my ($p1, $p2) = $table % 2 ? @$pair : reverse @$pair;
        my ($s1, $s2) = (score_of($p1), score_of($p2));
        insert_game($tournament, $round, $table, $p1->{ref}, $p2->{ref}, $s1, $s2);
        for ([$p1, $p2, $s1, $s2], [$p2, $p1, $s2, $s1]) {
            my ($me, $them, $mine, $theirs) = @$_;
            my $big = $mine > $theirs ? 1 : $mine == $theirs ? 0.5 : 0;
            $me->{ddp} += $big;
            $me->{nmp} += $mine;
            $me->{diff} += $mine - $theirs;
            $me->{ngry}++;
            # A scalp is the opponent's ranking, rounded, 50 more for a win and 50 less for a
            # loss.
            $me->{scalps} += int($them->{rank} + 0.5) + ($big == 1 ? 50 : $big == 0 ? -50 : 0);
            $me->{met}{$them->{ref}} = 1;
        }
    }
    if ($bye) {
        insert_game($tournament, $round, $table + 1, $bye->{ref}, 0, $BYE_SMALL_POINTS, 0);
        credit_bye($bye);
        $bye->{ngry}++;
    }
}

# The manager's pre-seeding of a new round: the bye for the lowest-placed player who has not
# had one, credited at once, and the others paired top-down, 1-2, 3-4, ..., without results.
sub preseed_round {
    my ($tournament, $nlp, @players) = @_;
    my $round = insert_round($tournament, $nlp);
    my @order = standings(@players);
    my $bye;
    if (@order % 2) {
        $bye = choose_bye(@order);
        @order = grep { $_ != $bye } @order;
    }
    my $table = 0;
    while (my ($p1, $p2) = splice(@order, 0, 2)) {
        insert_game($tournament, $round, ++$table, $p1->{ref}, $p2->{ref}, 0, 0);
    }
    if ($bye) {
        insert_game($tournament, $round, $table + 1, $bye->{ref}, 0, $BYE_SMALL_POINTS, 0);
        credit_bye($bye);
    }
}

sub enter_players {
    my ($tournament, $first_ref, @entrants) = @_;
    my $startnr = 0;
    return map {
        my ($first, $last, $rank) = @$_;
        { ref => $first_ref + $startnr, tournament => $tournament, startnr => ++$startnr,
          first => $first, last => $last, rank => $rank, ddp => 0, nmp => 0, diff => 0,
          ngry => 0, scalps => 0, byes => 0, met => {} }
    } @entrants;
}

sub insert_players {
    for my $p (@_) {
        print "INSERT INTO TOUR_PLAYER (LTOURPLAYERREF, LTOURNAMENTREF, BAKTYWNY, NSTARTNR,"
            . " DAKTRANK, DDP, NMP, NROZNICAMP, NGRY, NSKALPY, SIMIE, SNAZWISKO) VALUES ("
            . "$p->{ref}, $p->{tournament}, 1, $p->{startnr}, $p->{rank}, $p->{ddp}, $p->{nmp},"
            . " $p->{diff}, $p->{ngry}, $p->{scalps}, " . sql_text($p->{first}) . ", "
            . sql_text($p->{last}) . ");\n";
    }
}

binmode(STDOUT, ':raw');
print "-- The manager keeps more than the tool reads; the players' names, for instance.\n";
print "ALTER TABLE TOUR_PLAYER ADD SIMIE VARCHAR(40), ADD SNAZWISKO VARCHAR(60);\n";
print "COMMIT;\n";

print "INSERT INTO TOURNAMENT (LTOURNAMENTREF, SOPIS, DATA) VALUES (1, "
    . sql_text('Puchar Wiosny w Gdańsku') . ", '2026-05-16');\n";
my @spring = enter_players(1, 101, @people[0, 2, 4, 5, 8, 10, 12, 15, 17, 21]);
play_round(1, $_, @spring) for 1 .. 3;
insert_players(@spring);

print "INSERT INTO TOURNAMENT (LTOURNAMENTREF, SOPIS, DATA) VALUES (2, "
    . sql_text('Mistrzostwa Łodzi w Scrabble') . ", '2026-12-19');\n";
my @lodz = enter_players(2, 201, @people);
play_round(2, $_, @lodz) for 1 .. 4;
preseed_round(2, 5, @lodz);
insert_players(@lodz);
print "COMMIT;\n";
