#pragma once
// The match configuration file: the matches with their fees and prizes, and the room chip
// table. Fee and prize texts name goods from the goods catalogue as it is at load time.
#include <QByteArray>
#include <QString>
#include <vector>

#include "core/items_data.h"
#include "core/match_data.h"

namespace zq::match {

// The fee text of a FeeSpec ("g:500;12:2" gives "500金币+2<name of goods 12>").
QString feeText(const QString& ex, const ItemsData& goods);

// The prize table of a PrizeSpec ("1;g:1000|2-3;g:500;1:0.5"): one row per "|" piece.
PrizeTable prizeTable(const QString& pz, const ItemsData& goods);

// Loads the file's bytes into AllMatch and, when the file has a room_chip element, RoomChip.
// False when the file cannot be loaded; AllMatch is then left empty (RoomChip keeps what a
// room_chip element put in it).
bool loadMatchConfig(const QByteArray& file, const ItemsData& goods, MatchData& m);

}  // namespace zq::match
