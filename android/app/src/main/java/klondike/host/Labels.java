package klondike.host;

import android.graphics.Bitmap;
import android.graphics.Canvas;
import android.graphics.Paint;
import android.graphics.Typeface;

/**
 * The module's label texts, measured and drawn with Android's Canvas and Paint (the system's
 * fonts, Japanese included): white text whose alpha is the glyph coverage. Called on the GL
 * thread. Lines are centred.
 */
public final class Labels {
    private static final Paint paint = new Paint(Paint.ANTI_ALIAS_FLAG);

    private Labels() {}

    private static float lineHeight(String family, int pixelSize) {
        paint.setTypeface(Typeface.create(family, Typeface.NORMAL));
        paint.setTextSize(pixelSize);
        Paint.FontMetrics m = paint.getFontMetrics();
        return m.descent - m.ascent;
    }

    private static float widest(String[] lines) {
        float width = 0;
        for (String l : lines) {
            width = Math.max(width, paint.measureText(l));
        }
        return width;
    }

    /** The width and height in pixels of text set at pixelSize. */
    public static float[] measure(String text, String family, int pixelSize) {
        float line = lineHeight(family, pixelSize);
        String[] lines = text.split("\n", -1);
        return new float[] {widest(lines), line * lines.length};
    }

    /** {width, height, then the ARGB pixels row by row}. */
    public static int[] draw(String text, String family, int pixelSize) {
        float line = lineHeight(family, pixelSize);
        String[] lines = text.split("\n", -1);
        int width = (int) Math.ceil(widest(lines));
        int height = (int) Math.ceil(line * lines.length);
        if (width <= 0 || height <= 0) {
            return new int[] {0, 0};
        }
        Bitmap bitmap = Bitmap.createBitmap(width, height, Bitmap.Config.ARGB_8888);
        Canvas canvas = new Canvas(bitmap);
        paint.setColor(0xffffffff);
        paint.setTextAlign(Paint.Align.CENTER);
        float ascent = paint.getFontMetrics().ascent;
        for (int i = 0; i < lines.length; i++) {
            canvas.drawText(lines[i], width / 2f, i * line - ascent, paint);
        }
        int[] out = new int[2 + width * height];
        out[0] = width;
        out[1] = height;
        bitmap.getPixels(out, 2, width, 0, 0, width, height);
        bitmap.recycle();
        return out;
    }
}
