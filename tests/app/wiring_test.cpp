// The wiring of the real services: every subsystem that is built serves through its real
// service, and the do-nothing services that stand in for the others keep no state.
#include "app/wiring.h"

#include "core/client.h"
#include "link/link.h"
#include "support/fakes.h"

namespace zq {
namespace {

template <typename Null, typename Service>
bool isNull(const std::unique_ptr<Service>& s) {
  return dynamic_cast<const Null*>(s.get()) != nullptr;
}

TEST(Wiring, EveryBuiltSubsystemServesThroughItsRealService) {
  test::FakePlatform fake;
  Client client(fake.platform);
  Link link(client);
  wireServices(client, link);
  const Services& s = client.services;

  // Built with their library: the link's branches and the sound player; the chat and match
  // folders become libraries of their own once their services are written, and each of the
  // table's three subsystems is built once its folder holds its service's header.
  struct Row {
    const char* service;
    bool built;
    bool wiredToNull;
  };
  const Row rows[] = {
      {"messages", true, isNull<NullServerMessages>(s.messages)},
      {"sound", true, isNull<NullSoundPlayer>(s.sound)},
      {"handFlow", ZQ_BUILT_HAND_FLOW, isNull<NullHandFlow>(s.handFlow)},
      {"claims", ZQ_BUILT_CLAIMS, isNull<NullClaims>(s.claims)},
      {"spectator", ZQ_BUILT_SPECTATOR, isNull<NullSpectator>(s.spectator)},
      {"chat", ZQ_BUILT_CHAT, isNull<NullChat>(s.chat)},
      {"match", ZQ_BUILT_MATCH, isNull<NullMatch>(s.match)},
      {"items", true, isNull<NullItems>(s.items)},
  };
  for (const Row& r : rows) EXPECT_NE(r.built, r.wiredToNull) << r.service;
}

TEST(Wiring, DoNothingServicesKeepNoState) {
  // Nothing but the table of their virtual functions (the items' stand-in also holds the
  // ready message its jade show ends in).
  EXPECT_EQ(sizeof(NullServerMessages), sizeof(void*));
  EXPECT_EQ(sizeof(NullSoundPlayer), sizeof(void*));
  EXPECT_EQ(sizeof(NullHandFlow), sizeof(void*));
  EXPECT_EQ(sizeof(NullClaims), sizeof(void*));
  EXPECT_EQ(sizeof(NullSpectator), sizeof(void*));
  EXPECT_EQ(sizeof(NullChat), sizeof(void*));
  EXPECT_EQ(sizeof(NullMatch), sizeof(void*));
  EXPECT_EQ(sizeof(NullControls), sizeof(void*));
}

}  // namespace
}  // namespace zq
