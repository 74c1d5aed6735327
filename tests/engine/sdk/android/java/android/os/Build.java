package android.os;

public final class Build {
    public static final String MODEL = "HUAWEI JNY-LX1";

    private Build() {}
}
