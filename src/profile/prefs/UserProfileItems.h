#pragma once
// Every stored item of the profile, in creation order: X(field, tag, kind, default).
// Kinds: Int, String, Bool, Float, DateTime. The tags are the profile's file format (note
// "data_last_login" and "player_grenades_data"): never rename them.
#define USER_PROFILE_ITEMS(X)                                                              \
    X(devazId, "current_devaz_id", Int, 0)                                                 \
    X(gunNormalId, "gun_normal_id", Int, 0)                                                \
    X(gunSpecialId, "gun_special_id", Int, -1)                                             \
    X(grenadeId, "grenade_id", Int, 500)                                                   \
    X(meleeWeaponId, "melee_weapon_id", Int, 600)                                          \
    X(playerProfile, "player_profile", String, "")                                         \
    X(playerDevazData, "player_devaz_data", String, "")                                    \
    X(playerGunData, "player_gun_data", String, "")                                        \
    X(playerGrenadeData, "player_grenades_data", String, "")                               \
    X(playerMeleeWeaponData, "player_melee_weapon_data", String, "")                       \
    X(playerCampaignProgessData, "player_campaign_progress_data", String, "")              \
    X(playerCampaignStageProgessData, "player_campaign_stage_progress_data", String, "")   \
    X(playerCampaignRewardProgessData, "player_campaign_reward_progress_data", String, "") \
    X(playerResourcesData, "player_resources_data", String, "")                            \
    X(playerBoosterData, "player_booster_data", String, "")                                \
    X(playerSelectingBooster, "player_selecting_booster", String, "")                      \
    X(playerDailyQuestData, "player_daily_quest_data", String, "")                         \
    X(playerAchievementData, "player_achievement_data", String, "")                        \
    X(playerDevazSkillData, "player_devaz_skill_data", String, "")                         \
    X(playerTutorialData, "player_tutorial_data", String, "")                              \
    X(dateLastLogin, "data_last_login", DateTime, ::game::UserProfileDefaultDate())        \
    X(dateGetGift, "date_get_gift", DateTime, ::game::UserProfileDefaultDate())            \
    X(getDailyGiftDay, "get_daily_gift_day", Int, 1)                                       \
    X(isReceivedDailyGiftToday, "is_received_daily_gift_today", Bool, false)               \
    X(isPassFirstWeek, "is_pass_first_week", Bool, false)                                  \
    X(countViewAdsFreeCoin, "count_view_ads_free_coin", Int, 0)                            \
    X(countShareFacebook, "count_share_facebook", Int, 0)                                  \
    X(countRewardInterstitialAds, "count_reward_interstitial_ads", Int, 0)                 \
    X(soundVolume, "sound_volume", Float, 1.0f)                                            \
    X(musicVolume, "music_volume", Float, 1.0f)                                            \
    X(weekLastLogin, "week_last_login", String, "")                                        \
    X(countPlayTournament, "count_play_tournament", Int, 0)                                \
    X(isClaimedRank1, "is_claimed_rank_1", Bool, false)                                    \
    X(isClaimedRank2, "is_claimed_rank_2", Bool, false)                                    \
    X(isClaimedRank3, "is_claimed_rank_3", Bool, false)                                    \
    X(isClaimedRank4, "is_claimed_rank_4", Bool, false)                                    \
    X(isClaimedRank5, "is_claimed_rank_5", Bool, false)                                    \
    X(isClaimedRank6, "is_claimed_rank_6", Bool, false)                                    \
    X(isShowUnlockTournament, "is_show_unlock_tournament", Bool, false)                    \
    X(tournamentGunProfile, "tournament_gun_profile", String, "")                          \
    X(isNoLongerRate, "is_no_longer_rate", Bool, false)                                    \
    X(isShowRateMap1, "is_show_rate_map_1", Bool, false)                                   \
    X(isShowRateMap2, "is_show_rate_map_2", Bool, false)                                   \
    X(isShowRateMap3, "is_show_rate_map_3", Bool, false)                                   \
    X(isFirstBuyGem100, "is_first_buy_gem_100", Bool, false)                               \
    X(deviceId, "device_id", String, "")                                                   \
    X(tournamentSeasons, "tournament_seasons", String, "")                                 \
    X(tournamentDay, "tournament_day", Int, -1)
