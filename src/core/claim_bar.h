#pragma once
// The claim bar Operation(0..5) and the claim choice images Chi(0..5) and Gang(0..4): the
// offered-operation bits of a prompt, the buttons' places in the bar, and the steps every
// part that ends or offers a prompt shares.
#include <cstdint>

namespace zq {

class Client;

// Offered operation bits of a prompt (OperCode).
enum OperBit : int16_t {
  Oper_Pass = 1,
  Oper_Chow = 4,
  Oper_Pung = 8,
  Oper_ExposedKong = 16,
  Oper_ConcealedKong = 32,
  Oper_OneTileKong = 64,
  Oper_Win = 128,
  Oper_SecondOneTileKong = 256,
};

// Claim buttons by place in the bar: chow, pung, kong, (no action), win, pass.
enum OperButton : int16_t {
  Btn_Chow = 0,
  Btn_Pung = 1,
  Btn_Kong = 2,
  Btn_None = 3,
  Btn_Win = 4,
  Btn_Pass = 5,
};

// Claim button i enabled or not, with picture OperPicID(picIndex); indexes outside the bar or
// the picture table change nothing.
void setOperation(Client& c, int16_t i, bool enabled, int16_t picIndex);
// Claim buttons Operation(0..last) disabled and hidden, each with its disabled picture.
void hideOperations(Client& c, int16_t last);
// The chow and kong choice images disabled and hidden.
void hideClaimChoices(Client& c);
// Every claim button disabled with its disabled picture; shown or hidden as it was.
void disableClaimBar(Client& c);

}  // namespace zq
