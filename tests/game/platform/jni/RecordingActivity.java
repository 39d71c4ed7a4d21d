package inkwall.test;

import java.util.ArrayList;
import java.util.List;

/** A stand-in host activity: records every call and answers as a host would, partly from its own threads. */
public class RecordingActivity {
  static native void sendMessage(String target, String method, String arg);

  private static final List<String> calls = new ArrayList<>();

  /** The calls since the last take, one per line, as "name(arg, ...)" with texts quoted. */
  public static synchronized String takeCalls() {
    String all = String.join("\n", calls);
    calls.clear();
    return all;
  }

  private static synchronized void record(String call) {
    calls.add(call);
  }

  private static String q(String s) {
    return "\"" + s + "\"";
  }

  /** Runs the answer on a new thread and waits for it, so the game hears it from a thread not its own. */
  private static void fromOtherThread(Runnable answer) {
    Thread t = new Thread(answer, "host-answer");
    t.start();
    try {
      t.join();
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
  }

  // Calls of the platform implementation.
  public void AfterGameInit() {
    record("AfterGameInit()");
    fromOtherThread(() -> sendMessage("LoadUI", "FinishAnti", null));
  }
  public void showBannerAd_QMX(boolean show) { record("showBannerAd_QMX(" + show + ")"); }
  public void showInterstitialAd_QMX() {
    record("showInterstitialAd_QMX()");
    sendMessage("Platform", "InterstitialAdOver", "show");
    fromOtherThread(() -> sendMessage("Platform", "InterstitialAdOver", "over"));
  }
  public void showRewardedVideoAd_QMX() {
    record("showRewardedVideoAd_QMX()");
    sendMessage("Platform", "Callback_RewardAd", "1");
    fromOtherThread(() -> sendMessage("Platform", "Callback_RewardAd", "0"));
  }
  public void GameExit_QMX() { record("GameExit_QMX()"); }
  public void MoreGame() { record("MoreGame()"); }
  public void showTips(String msg) { record("showTips(" + q(msg) + ")"); }
  public void rateApp_QMX() { record("rateApp_QMX()"); }
  public void checkNetWork_QMX() {
    record("checkNetWork_QMX()");
    fromOtherThread(() -> sendMessage("Platform", "NetworkNone", null));
  }
  public void ToSetting_QMX() { record("ToSetting_QMX()"); }

  // Calls of the second bridge.
  public void showBannerAd(boolean show) { record("showBannerAd(" + show + ")"); }
  public void showRectAd(boolean show) { record("showRectAd(" + show + ")"); }
  public void showInterstitialAd() { record("showInterstitialAd()"); }
  public void showRewardedVideoAd() {
    record("showRewardedVideoAd()");
    fromOtherThread(() -> sendMessage("Nativebridge", "Callback_RewardAd", "true"));
  }
  public void TJ_Event(String eve, int value) { record("TJ_Event(" + q(eve) + ", " + value + ")"); }
  public void GameExit() { record("GameExit()"); }
  public void postMessage(String name, String payload) { record("postMessage(" + q(name) + ", " + q(payload) + ")"); }
  public void ShowRateApp() { record("ShowRateApp()"); }
  public void vibrateShort() { record("vibrateShort()"); }

  // Test aids.
  /** Sends `text` back as a device text, through the native entry point. */
  public void echo(String text) { fromOtherThread(() -> sendMessage("Nativebridge", "initDevice", text)); }
  public void fail(String why) { throw new IllegalStateException(why); }
  /** A message the host interface does not list. */
  public void misbehave() { fromOtherThread(() -> sendMessage("Platform", "CloseGame", null)); }
}
