#pragma once
// The hand record file: each settled hand's score board kept in an INI file in the program
// folder, so that the board of an earlier hand can be shown again.
#include <QString>
#include <cstdint>

namespace zq {

class Client;

// The file's name inside the program folder.
inline const QString kHandRecordFile = QStringLiteral("info.qx");

// The score board as it stands written as hand `handNumber`.
void SaveJuInfo(Client& c, int16_t handNumber);
// Hand `handNumber` put back on the score board.
void LoadJuInfo(Client& c, int16_t handNumber);

}  // namespace zq
