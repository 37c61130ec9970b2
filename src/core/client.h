#pragma once
// The Client owns the whole process state: the shared game data, the connection state and the
// frame link, the data of each subsystem, the control model of the main window and the
// services of every subsystem, built over one Platform bundle. Tests build a fresh one. The
// connection's active parts (tick, dispatcher, hall link) are the Link, built over the Client.
#include "common/game_data.h"
#include "common/picture_ids.h"
#include "common/picture_loader.h"
#include "common/sound_player.h"
#include "core/chat_data.h"
#include "core/chat_models.h"
#include "core/dialog_models.h"
#include "core/frame_link.h"
#include "core/goods_models.h"
#include "core/items_data.h"
#include "core/link_data.h"
#include "core/main_form_model.h"
#include "core/match_data.h"
#include "core/match_panel_models.h"
#include "core/score_windows.h"
#include "core/services.h"
#include "core/vip_models.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "platform/resources.h"

namespace zq {

class Link;

class Client {
 public:
  explicit Client(Platform& platform);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Ends the program after an unrecoverable condition, restoring the hall window first when
  // asked; `reason` names the routine and what it found. Callers return right after it (a test's
  // platform records the call and returns).
  void fatalExit(bool restoreHall, const char* reason) {
    platform.process.fatalExit(restoreHall, reason);
  }

  // The connection's active parts while they exist (link/link.h sets and clears this).
  Link& linkParts() const { return *linkParts_; }
  bool hasLinkParts() const { return linkParts_ != nullptr; }
  void attachLinkParts(Link* parts) { linkParts_ = parts; }

  // LoadResPic of a GIF resource onto a control; false leaves the picture as it was.
  bool LoadResPic(Control& target, int id);
  bool LoadResPic(Control* target, int id) { return target && LoadResPic(*target, id); }

  Platform& platform;
  GameData game;
  LinkData link;
  ChatData chat;
  MatchData match;
  ItemsData items;
  SoundState sound;
  PicIDTables pics;       // picture ids by role, filled by InitPicID at start-up
  QtResources resources;  // the compiled-in pictures
  ResourcePictures pictures{resources};
  MainFormModel MainForm{resources, pictures, platform.timers};
  FrmExitModel frmExit;
  FrmOtherExitModel frmOtherExit;
  FrmReconnectModel frmReconnect{platform.timers};
  FrmRuleModel rule;
  TalkModel Talk;
  HuifuModel huifu;
  FrmBiaoqingModel frmBiaoqing;
  VosSetModel VosSet;
  FrmTingModel frmTing;
  InformationModel Information;
  ScoreBoardModel Score;
  HeroModel Hero;
  FrmGoodsModel FrmGoods;
  WebSettings web;  // the maker's web site (items/vip reads the settings)
  ExchangeFrmModel exchangeFrm;
  FrmVipModel FrmVip;
  MatchPanelModel MatchPanels;  // the controls inside the match and ranking panels
  Services services;

  FrameLink frames;

 private:
  Link* linkParts_ = nullptr;
};

}  // namespace zq
