/*
 * Forwards each plug-in call to the wrapped instance inside a try block and turns an exception
 * into a neutral answer and a counted, logged fault. The two call templates do this, one for
 * members with a result and one for those without. Members that fill in the caller's data go
 * further: GetBaoInfo, GetSendBuff and GetScoreInfo also reset that data when the call fails or
 * its content cannot be used, so callers do not meet half-written records.
 */
#include "items/plugin/plugin_guard.h"

#include <QtDebug>
#include <cmath>
#include <exception>

namespace zq {

namespace {

// Warnings stop after this many faults: a plug-in failing on every tick must not flood the log.
constexpr int kFaultsLogged = 20;

QString describe(std::exception_ptr e) {
  try {
    // The object behind an exception_ptr can only be reached by throwing it again and catching it
    // by type.
    std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return QString::fromLocal8Bit(x.what());
  } catch (...) {
    return QStringLiteral("an exception of an unknown type");
  }
}

}  // namespace

GuardedItemPlugin::GuardedItemPlugin(std::unique_ptr<ItemPlugin> inner)
    : inner_(std::move(inner)) {}

GuardedItemPlugin::~GuardedItemPlugin() {
  try {
    inner_.reset();
  } catch (...) {
    qWarning("item plug-in: its instance threw while being released");
  }
}

void GuardedItemPlugin::fault(const char* member, const QString& what) {
  // The count goes on after the log falls silent, so faults() stays exact beyond 20.
  if (++faults_ <= kFaultsLogged) qWarning("item plug-in: %s: %s", member, qUtf8Printable(what));
}

// R is deduced from onFault, so the fallback fixes the return type; hence int32_t{0} at the
// callers. The callable runs before call returns, which lets the lambdas capture the member's
// parameters by reference.
template <typename R, typename F>
R GuardedItemPlugin::call(const char* member, R onFault, F&& f) {
  try {
    return f();
  } catch (...) {
    fault(member, describe(std::current_exception()));
    return onFault;
  }
}

template <typename F>
void GuardedItemPlugin::call(const char* member, F&& f) {
  try {
    f();
  } catch (...) {
    fault(member, describe(std::current_exception()));
  }
}

bool GuardedItemPlugin::Initdll(const QString& account, const QString& loginKey,
                                const QString& mode, const QString& configName, int16_t scaleMode,
                                const QString& siteId) {
  // A throw reads as a refused login, on which InitProp drops the instance.
  return call("Initdll", false, [&] {
    return inner_->Initdll(account, loginKey, mode, configName, scaleMode, siteId);
  });
}

bool GuardedItemPlugin::GetBaoInfo(BaoInfo& info) {
  const bool offered = call("GetBaoInfo", false, [&] { return inner_->GetBaoInfo(info); });
  // Cleared after a plain false as well as after a throw, because InitProp hands info on to the
  // chests whatever the answer was.
  if (!offered) info = BaoInfo{};
  return offered;
}

bool GuardedItemPlugin::SetUserinfo(const QString& nickname, const QString& accountId,
                                    int16_t seatBit, int16_t st, bool member, uint8_t sex,
                                    const QString& title, const QString& avatar) {
  // A plug-in that fails on a player refuses it: the caller switches the plug-in off.
  return call("SetUserinfo", false, [&] {
    return inner_->SetUserinfo(nickname, accountId, seatBit, st, member, sex, title, avatar);
  });
}

void GuardedItemPlugin::ClearUser(int16_t st) {
  call("ClearUser", [&] { inner_->ClearUser(st); });
}

bool GuardedItemPlugin::Ainit(const QString& configFile) {
  return call("Ainit", false, [&] { return inner_->Ainit(configFile); });
}

void GuardedItemPlugin::rec_state(int16_t kind, bool state, int16_t seat) {
  call("rec_state", [&] { inner_->rec_state(kind, state, seat); });
}

void GuardedItemPlugin::Rec_MSG(const NetPacket& frame) {
  call("Rec_MSG", [&] { inner_->Rec_MSG(frame); });
}

int32_t GuardedItemPlugin::CheckSendBuff() {
  return call("CheckSendBuff", int32_t{0}, [&] { return inner_->CheckSendBuff(); });
}

void GuardedItemPlugin::GetSendBuff(PropQueueEntry& entry) {
  // The wrapped member returns nothing, so the lambda adds a true that tells a completed call from
  // one that threw.
  const bool taken = call("GetSendBuff", false, [&] {
    inner_->GetSendBuff(entry);
    return true;
  });
  if (!taken) {
    entry = PropQueueEntry{};  // kind -1: nothing is done with it
    return;
  }
  // Only frame entries are measured; other kinds pass with whatever frame they hold. A frame of
  // the wrong size counts as a fault although nothing was thrown.
  if (entry.kind == PropQueue_Frame && entry.frame.size() != size_t(kFrameSize)) {
    fault("GetSendBuff", QStringLiteral("a frame of %1 bytes dropped").arg(entry.frame.size()));
    entry = PropQueueEntry{};
  }
}

void GuardedItemPlugin::InitShowEnd() {
  call("InitShowEnd", [&] { inner_->InitShowEnd(); });
}

int32_t GuardedItemPlugin::GetScoreInfo(std::array<QString, 4>& extraText,
                                        std::array<double, 4>& extraGold,
                                        std::array<std::array<QString, 4>, 2>& baoChs) {
  // A throw gives -1, so it is never taken for the final result 1.
  const int32_t r = call("GetScoreInfo", int32_t{-1},
                         [&] { return inner_->GetScoreInfo(extraText, extraGold, baoChs); });
  bool usable = r == 1;
  // Checks all four amounts whatever the answer was, but reports at most one fault per call, since
  // usable is false after the first.
  for (double& gold : extraGold)
    if (!std::isfinite(gold)) {
      gold = 0;
      if (usable) fault("GetScoreInfo", QStringLiteral("an amount that is not a number"));
      usable = false;
    }
  if (r == 1 && usable) return 1;
  // Results that are not final, or not usable, leave nothing behind for the settlement.
  extraText.fill(QString());
  extraGold.fill(0);
  for (auto& row : baoChs) row.fill(QString());
  // A final result with an unusable amount must not go back as 1: an answer of 1 with amounts 10,
  // NaN, 5, 0 logs one fault, empties all three arrays and returns -1. Other answers go back as
  // the plug-in gave them.
  return r == 1 ? -1 : r;
}

// This and the notifications below hand nothing back, so a caller can tell a throw from success
// only by faults().
void GuardedItemPlugin::InitShowNext(bool firstDeal) {
  call("InitShowNext", [&] { inner_->InitShowNext(firstDeal); });
}

void GuardedItemPlugin::ShowGif(int16_t kind, bool opening) {
  call("ShowGif", [&] { inner_->ShowGif(kind, opening); });
}

void GuardedItemPlugin::SetKeyDown(int16_t key) {
  call("SetKeyDown", [&] { inner_->SetKeyDown(key); });
}

void GuardedItemPlugin::setbankstate(int16_t state) {
  call("setbankstate", [&] { inner_->setbankstate(state); });
}

void GuardedItemPlugin::FixBuffPos() {
  call("FixBuffPos", [&] { inner_->FixBuffPos(); });
}

void GuardedItemPlugin::UpdataMyProp(bool flag) {
  call("UpdataMyProp", [&] { inner_->UpdataMyProp(flag); });
}

void GuardedItemPlugin::InitExit(int16_t flag) {
  call("InitExit", [&] { inner_->InitExit(flag); });
}

}  // namespace zq
