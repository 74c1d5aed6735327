package ZoUtils;

import android.app.Activity;
import voxa.test.Phone;

// A stand-in of the host's ads and store class: records each call and answers like a phone.
public final class AdsUtils {
    private AdsUtils() {}

    public static void copyTextToClipboard(Activity activity, String title, String context) {
        Phone.record("ZoUtils.AdsUtils.copyTextToClipboard", activity, title, context);
    }

    public static void JumpAppStore(Activity activity) {
        Phone.record("ZoUtils.AdsUtils.JumpAppStore", activity);
        Phone.mayFail("JumpAppStore");
    }

    public static void SendEmail(Activity activity, String email, String title, String content, String error) {
        Phone.record("ZoUtils.AdsUtils.SendEmail", activity, email, title, content, error);
    }

    public static String GetUmengInfo(Activity activity) {
        Phone.record("ZoUtils.AdsUtils.GetUmengInfo", activity);
        Phone.mayFail("GetUmengInfo");
        return Phone.answer("analytics", "1|0123456789abcdef01234567|phone");
    }

    public static void SetAdOpen(boolean open) {
        Phone.record("ZoUtils.AdsUtils.SetAdOpen", open);
    }

    public static void JumpAppStoreURL(Activity activity, String url) {
        Phone.record("ZoUtils.AdsUtils.JumpAppStoreURL", activity, url);
    }

    public static String GetDeviceID(Activity activity) {
        Phone.record("ZoUtils.AdsUtils.GetDeviceID", activity);
        // A new string each time, as a phone's answer is.
        return new String(Phone.answer("deviceId", "5f2c1e0a9b8d7c6e").toCharArray());
    }

    public static void JumpYoutubeURL(Activity activity, String id) {
        Phone.record("ZoUtils.AdsUtils.JumpYoutubeURL", activity, id);
    }

    public static void ShowOpenAd(Activity activity) {
        Phone.record("ZoUtils.AdsUtils.ShowOpenAd", activity);
    }

    public static void ReLoadOpenAds(Activity activity) {
        Phone.record("ZoUtils.AdsUtils.ReLoadOpenAds", activity);
    }

    public static boolean IsOpenAdAvailable() {
        Phone.record("ZoUtils.AdsUtils.IsOpenAdAvailable");
        return Boolean.parseBoolean(Phone.answer("openAd", "true"));
    }

    public static String GetPkgName(Activity activity) {
        Phone.record("ZoUtils.AdsUtils.GetPkgName", activity);
        return Phone.answer("package", "com.voxa3d.puzzle");
    }

    public static void RequestConsentInfoUpdate(Activity activity) {
        Phone.record("ZoUtils.AdsUtils.RequestConsentInfoUpdate", activity);
        Phone.callBack("OkBack", "1");
    }
}
