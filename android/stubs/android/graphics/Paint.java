package android.graphics;

public class Paint {
    public static final int ANTI_ALIAS_FLAG = 1;
    public enum Align { LEFT, CENTER, RIGHT }
    public static class FontMetrics {
        public float ascent;
        public float descent;
    }
    public Paint(int flags) { throw new RuntimeException("Stub!"); }
    public Typeface setTypeface(Typeface typeface) { throw new RuntimeException("Stub!"); }
    public void setTextSize(float textSize) { throw new RuntimeException("Stub!"); }
    public FontMetrics getFontMetrics() { throw new RuntimeException("Stub!"); }
    public float measureText(String text) { throw new RuntimeException("Stub!"); }
    public void setColor(int color) { throw new RuntimeException("Stub!"); }
    public void setTextAlign(Align align) { throw new RuntimeException("Stub!"); }
}
