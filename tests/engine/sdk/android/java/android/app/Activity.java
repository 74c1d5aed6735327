package android.app;

import android.content.Intent;
import android.view.Window;
import voxa.test.Phone;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

// The few parts of a phone's activity the host code uses: its window and its UI
// thread, a thread of its own named "ui".
public class Activity {
    private final Window window = new Window();
    private final ExecutorService ui = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "ui");
        t.setDaemon(true);
        return t;
    });

    public Window getWindow() {
        return window;
    }

    public void startActivity(Intent intent) {
        Phone.record("android.app.Activity.startActivity", intent.getAction(), intent.getData().toString());
    }

    public void runOnUiThread(Runnable action) {
        ui.execute(action);
    }

    // Waits until everything posted to the UI thread so far has run.
    public void drainUiThread() throws Exception {
        ui.submit(() -> {}).get(5, TimeUnit.SECONDS);
    }
}
