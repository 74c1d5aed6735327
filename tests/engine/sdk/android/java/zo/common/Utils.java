package zo.common;

import android.app.Activity;
import voxa.test.Phone;

// A stand-in of the host's utility class: records each call and answers like a phone.
public final class Utils {
    private Utils() {}

    public static String GetCountryCode(Activity activity) {
        Phone.record("zo.common.Utils.GetCountryCode", activity);
        return Phone.answer("country", "DE");
    }

    public static void GetAndroidVersion() {
        Phone.record("zo.common.Utils.GetAndroidVersion");
        Phone.callBack("ResultOsVersion", Phone.answer("osVersion", "33"));
    }

    public static void SetVibrator(Activity activity, long milliseconds, int amplitude) {
        Phone.record("zo.common.Utils.SetVibrator", activity, milliseconds, amplitude);
    }

    public static void SetBadger(Activity activity, int num, String title, String body) {
        Phone.record("zo.common.Utils.SetBadger", activity, num, title, body);
    }

    public static boolean CheckAppInstalled(Activity activity, String pkgName) {
        Phone.record("zo.common.Utils.CheckAppInstalled", activity, pkgName);
        return pkgName.equals(Phone.answer("installed", "com.example.installed"));
    }

    public static long GetFreeDiskSpace() {
        Phone.record("zo.common.Utils.GetFreeDiskSpace");
        return Long.parseLong(Phone.answer("freeDisk", "6000000000"));
    }

    public static void GetPackageName(Activity activity) {
        Phone.record("zo.common.Utils.GetPackageName", activity);
        Phone.callBack("LoadPkgName", Phone.answer("package", "com.voxa3d.puzzle"));
    }
}
