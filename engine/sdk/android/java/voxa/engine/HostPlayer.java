package voxa.engine;

import android.app.Activity;
import android.content.Intent;
import android.net.Uri;
import android.view.Window;
import android.view.WindowManager;

// The engine's side of the host activity: where the native code finds the current
// activity, and the way the host's later answers reach the game.
public final class HostPlayer {
    public static Activity currentActivity;

    private HostPlayer() {}

    // A call by name on a scene object ("main"), delivered on the game's main thread.
    public static native void SendMessage(String objectName, String method, String arg);

    // Opens an address in the system browser.
    public static void OpenURL(String url) {
        Activity activity = currentActivity;
        if (activity == null || url == null) {
            return;
        }
        activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(url)));
    }

    // The window's brightness, 0 to 1; -1 returns to the system setting. Window
    // attributes change on the UI thread only.
    public static void SetScreenBrightness(final float value) {
        final Activity activity = currentActivity;
        if (activity == null) {
            return;
        }
        activity.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                Window window = activity.getWindow();
                WindowManager.LayoutParams attributes = window.getAttributes();
                attributes.screenBrightness = value;
                window.setAttributes(attributes);
            }
        });
    }
}
