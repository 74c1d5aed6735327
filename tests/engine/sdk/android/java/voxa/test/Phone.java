package voxa.test;

import android.app.Activity;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import voxa.engine.HostPlayer;

// What the stand-in host classes share: the record of every call with its
// arguments, the answers a test set, and the callbacks, sent from a thread of the
// phone's own as a real host does.
public final class Phone {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();

    private Phone() {}

    public static synchronized void Set(String key, String value) {
        answers.put(key, value);
    }

    // A new phone for each test: no answers set, nothing recorded.
    public static synchronized void Reset() {
        answers.clear();
        calls.clear();
    }

    public static synchronized String[] Take() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    public static Activity NewActivity() {
        Activity a = new Activity();
        HostPlayer.currentActivity = a;
        return a;
    }

    public static void DrainUiThread() throws Exception {
        HostPlayer.currentActivity.drainUiThread();
    }

    public static synchronized String answer(String key, String fallback) {
        return answers.containsKey(key) ? answers.get(key) : fallback;
    }

    // A method the test told to fail throws here.
    public static void mayFail(String method) {
        if ("throw".equals(answer("fail." + method, null))) {
            throw new IllegalStateException(method + " failed on this phone");
        }
    }

    // The callback on "main", from another thread; returns once it was sent.
    public static void callBack(final String method, final String arg) {
        Thread t = new Thread(() -> HostPlayer.SendMessage("main", method, arg), "host-callback");
        t.start();
        try {
            t.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    public static synchronized void record(String method, Object... args) {
        StringBuilder b = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) {
                b.append(", ");
            }
            b.append(describe(args[i]));
        }
        calls.add(b.append(')').toString());
    }

    private static String describe(Object o) {
        if (o == null) {
            return "null";
        }
        if (o instanceof Activity) {
            return o == HostPlayer.currentActivity ? "activity" : "another activity";
        }
        if (o instanceof Long) {
            return o + "L";
        }
        if (o instanceof Float) {
            return o + "f";
        }
        if (o instanceof String) {
            // Every character outside ASCII as its UTF-16 units, so a test sees what arrived.
            StringBuilder b = new StringBuilder("\"");
            for (char c : ((String) o).toCharArray()) {
                if (c < 0x20 || c > 0x7e) {
                    b.append(String.format("\\u%04X", (int) c));
                } else {
                    b.append(c);
                }
            }
            return b.append('"').toString();
        }
        return String.valueOf(o);
    }
}
