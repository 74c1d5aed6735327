package zo.notch;

import android.app.Activity;
import voxa.test.Phone;

// A stand-in of the notch-detection library: answers "width|height|notch" later.
public final class NotchTools {
    private NotchTools() {}

    public static void GetHeight(Activity activity) {
        Phone.record("zo.notch.NotchTools.GetHeight", activity);
        Phone.callBack("GetFitHeight", Phone.answer("fit", "1080|2400|96"));
    }
}
